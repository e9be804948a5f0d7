#pragma once
// One run of a program on a PC built on a host, up to the program's own end.
#include "pc/seam/config.h"
#include "pc/seam/frame.h"
#include "pc/seam/host.h"

namespace pc {

using Program = void (*)();

struct ProgramResult {
  int code = 0;
  bool fatal = false;  // a fatal error: its line is the last of the host's standard output
  Frame lastScreen;    // what the display showed at the end
};

// A host's own reasons to stop the run (HostEnd) pass through, the PC taken down on the way.
ProgramResult RunProgram(Host& host, const MachineConfig& config, Program program);

}  // namespace pc
