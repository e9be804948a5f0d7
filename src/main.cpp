// Picks a host, builds the PC, runs the program.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/main_sequence.h"
#include "app/print_picks.h"
#include "host/headless/output_run.h"
#include "host/machine/options.h"
#include "host/machine/real_machine.h"
#include "host/run/complain.h"
#include "host/run/environment.h"
#include "host/run/signals.h"
#include "host/run/standard_fds.h"
#include "host/terminal/terminal_main.h"
#include "host/window/window_main.h"

namespace {

// Writes `text` whole to the standard output, or says that `what` could not be written (a full
// disk, a file-size limit, a pipe whose reader has gone, an error only the close reports, or an
// output that was closed) and answers status 2.
int Printed(const std::string& text, const char* what, int status) {
  const std::string cannot = std::string("cannot write ") + what + " to the standard output";
  if (host::StandardOutputWasClosed()) return host::Complain(cannot + " (it is closed)");
  if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0 || std::ferror(stdout) != 0 ||
      std::fclose(stdout) != 0)
    return host::Complain(cannot);
  return status;
}

// The picks need no screen: the program's picking runs on a headless PC set to this time of day.
int PrintedPicks(const pc::MachineConfig& machine, int lines) {
  const headless::OutputRun run = headless::RunForOutput(machine, [lines] { PrintPicks(lines); });
  return Printed(run.output, "the picks", run.status);
}

}  // namespace

int main(int argc, char** argv) {
  if (!host::SettleStandardFds()) return host::Complain("cannot open /dev/null for a closed standard descriptor");
  const host::Options options =
      host::ParseOptions(std::vector<std::string>(argv + 1, argv + argc), *host::Env("NO_COLOR") != '\0');
  if (!options.error.empty()) {
    std::fprintf(stderr, "numora: %s\nUsage: numora [OPTION]...\nTry 'numora --help' for more information.\n",
                 options.error.c_str());
    return 2;
  }
  // What only prints fails as a write, not of SIGPIPE or SIGXFSZ.
  if (options.help || options.version || options.picks > 0) host::Signals::IgnoreWriteSignals();
  if (options.help) return Printed(host::Usage(), "the help", 0);
  if (options.version) return Printed(host::VersionText(), "the version", 0);
  std::string timeError;  // set but empty is an error too, not "unset"
  const std::optional<uint32_t> fixedTime = host::FixedTimeOfDay(std::getenv("NUMORA_TIME_OF_DAY"), timeError);
  if (!timeError.empty()) return host::Complain(timeError);
  const pc::MachineConfig machine = host::RealMachine(options.mono, !options.noMouse, fixedTime);
  if (options.picks > 0) return PrintedPicks(machine, options.picks);
  return options.window ? window::WindowMain(options, machine, RunNumora)
                        : term::TerminalMain(options, machine, RunNumora);
}
