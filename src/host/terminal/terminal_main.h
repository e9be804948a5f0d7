#pragma once

namespace term {

// The program as people run it: options, the terminal host, the run, the exit status.
int TerminalMain(int argc, char** argv);

}  // namespace term
