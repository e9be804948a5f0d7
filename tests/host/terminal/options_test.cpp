/*
 * Runs term::ParseOptions on argument lists and checks the flags, path and error text it returns.
 */
#include "host/terminal/options.h"

#include <gtest/gtest.h>

namespace {

TEST(Options, CommandLines) {
  using V = std::vector<std::string>;
  auto o = term::ParseOptions(V{"--mono", "--no-mouse", "--mute", "--wav", "out.wav"}, false);
  EXPECT_TRUE(o.mono && o.noMouse && o.mute);
  EXPECT_EQ(o.wavPath, "out.wav");
  EXPECT_TRUE(o.error.empty());
  EXPECT_EQ(term::ParseOptions(V{"--wav=x.wav"}, false).wavPath, "x.wav");
  // The second argument alone turns mono on, without any option given.
  EXPECT_TRUE(term::ParseOptions(V{}, true).mono);  // NO_COLOR
  EXPECT_FALSE(term::ParseOptions(V{}, false).mono);
  EXPECT_EQ(term::ParseOptions(V{"--frobnicate"}, false).error, "unknown option '--frobnicate'");
  // An option that lacks its value is reported through `error`, as an unknown one is.
  EXPECT_FALSE(term::ParseOptions(V{"--wav"}, false).error.empty());
  EXPECT_TRUE(term::ParseOptions(V{"--help"}, false).help);
  EXPECT_TRUE(term::ParseOptions(V{"--version"}, false).version);
}

}  // namespace
