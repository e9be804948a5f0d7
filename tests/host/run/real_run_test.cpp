#include "host/run/real_run.h"

#include <gtest/gtest.h>

namespace {

// A recording cut short is said once the run is over, and makes a run that ended well end
// with the status for work left undone; a status that already says something else stands.
TEST(RealRun, WhatTheRunLeftUndoneIsSaidAndSetsTheStatus) {
  struct Case {
    int status;
    std::string unfinished;
    int exitStatus;
    std::string said;
  };
  for (const Case& c : {Case{0, "", 0, ""}, Case{0, "the recording stopped", 3, "numora: the recording stopped\n"},
                        Case{1, "the recording stopped", 1, "numora: the recording stopped\n"}}) {
    host::RunEnd end;
    end.status = c.status;
    end.unfinished = c.unfinished;
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(host::ReportUnfinished(end), c.exitStatus) << c.status << " " << c.unfinished;
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.said);
  }
}

}  // namespace
