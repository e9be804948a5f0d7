// Picks a host, builds the PC, runs the program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "host/real_machine.h"
#include "host/terminal/options.h"
#include "host/terminal/terminal_main.h"
#include "host/window/window_main.h"

namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? "" : v;
}

}  // namespace

int main(int argc, char** argv) {
  const term::Options options =
      term::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), *Env("NO_COLOR") != '\0');
  if (!options.error.empty()) {
    std::fprintf(stderr, "numora: %s\nUsage: numora [OPTION]...\nTry 'numora --help' for more information.\n",
                 options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(term::Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(term::VersionText().c_str(), stdout);
    return 0;
  }
  std::optional<uint32_t> fixedTime;
  if (*Env("NUMORA_TIME_OF_DAY") != '\0') {
    fixedTime = host::ParseTimeOfDay(Env("NUMORA_TIME_OF_DAY"));
    if (!fixedTime) {
      std::fputs("numora: NUMORA_TIME_OF_DAY must be a time of day as HH:MM:SS or HH:MM:SS.cc\n", stderr);
      return 2;
    }
  }
  const pc::MachineConfig machine = host::RealMachine(options.mono, !options.noMouse, fixedTime);
  return options.window ? window::WindowMain(options, machine) : term::TerminalMain(options, machine);
}
