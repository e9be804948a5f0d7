#pragma once
#include "host/machine/options.h"
#include "pc/seam/config.h"
#include "pc/seam/run_program.h"

namespace window {

// The program in a desktop window: the font, the window host, the run, the exit status.
int WindowMain(const host::Options& options, const pc::MachineConfig& machineConfig, pc::Program program);

}  // namespace window
