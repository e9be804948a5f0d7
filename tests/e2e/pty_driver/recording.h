#pragma once
// The built program on a pseudo-terminal of 80x25, driven through the scenario, with every byte
// it writes recorded and the place in them of each checkpoint. The driver is its terminal
// (libvterm) only to know when the screen shows what a step waits for.
#include <ostream>
#include <string>
#include <vector>

namespace e2e {

struct RecordOptions {
  std::string program;
  std::vector<std::string> arguments;
  std::string term;
  std::string colorterm;       // empty: unset
  std::string keys = "xterm";  // "xterm" or "linux": whose sequences the keys are sent as
  std::string scenario = "keys";
  int quietMs = 300;           // no output for this long: the program waits for input
  int stepTimeoutMs = 60'000;  // a step whose screen does not come fails the run
  std::string directory;       // gets output.bin, checkpoints.txt ("offset name" lines), status
};

// 0 when the scenario ran through and the program ended with status 0.
int Record(const RecordOptions& options, std::ostream& log);

}  // namespace e2e
