#pragma once
#include "host/terminal/options.h"
#include "pc/config.h"

namespace window {

// The program in a desktop window: the font, the window host, the run, the exit status.
int WindowMain(const term::Options& options, const pc::MachineConfig& machineConfig);

}  // namespace window
