#pragma once
// A program that only writes, such as the picks printed from the command line, run to its end on
// a headless PC: no terminal or window is needed, and nothing waits on the wall clock.
#include <functional>
#include <string>

#include "pc/seam/config.h"

namespace headless {

struct OutputRun {
  std::string output;  // its standard output, each DOS line end made "\n"
  int status = 0;      // its exit code; 0 when it returned
};

OutputRun RunForOutput(const pc::MachineConfig& config, const std::function<void()>& program);

}  // namespace headless
