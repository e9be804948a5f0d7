#pragma once
#include "host/terminal/options.h"
#include "pc/config.h"

namespace term {

// The program in the terminal it was started from: the terminal host, the run, the exit status.
int TerminalMain(const Options& options, const pc::MachineConfig& machineConfig);

}  // namespace term
