#pragma once
#include "host/machine/options.h"
#include "pc/seam/config.h"
#include "pc/seam/run_program.h"

namespace term {

// The program in the terminal it was started from: the terminal host, the run, the exit status.
int TerminalMain(const host::Options& options, const pc::MachineConfig& machineConfig, pc::Program program);

}  // namespace term
