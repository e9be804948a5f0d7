#include "host/terminal/terminal_main.h"

#include <cstdio>

namespace term {

int TerminalMain(int, char**) {
  std::fputs("numora: the terminal host is not built yet\n", stderr);
  return 2;
}

}  // namespace term
