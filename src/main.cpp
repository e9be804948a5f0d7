// Picks a host, builds the PC, runs the program.
#include "host/terminal/terminal_main.h"

int main(int argc, char** argv) { return term::TerminalMain(argc, argv); }
