#pragma once
#include "host/common/options.h"
#include "host/common/run_program.h"
#include "pc/config.h"

namespace term {

// The program in the terminal it was started from: the terminal host, the run, the exit status.
int TerminalMain(const host::Options& options, const pc::MachineConfig& machineConfig, host::Program program);

}  // namespace term
