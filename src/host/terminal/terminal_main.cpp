/*
 * Checks that the terminal and locale can carry the screen, runs the program on a TerminalHost and
 * returns the exit status. Refusals come first, while the terminal is still untouched and messages
 * can be read. Signal handling, held standard error and the terminal mode are then set up in that
 * order. Afterwards the mode is left before standard error is released, so that messages land on
 * the normal screen.
 */
#include "host/terminal/terminal_main.h"

#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "host/run/complain.h"
#include "host/run/environment.h"
#include "host/run/held_stderr.h"
#include "host/run/real_run.h"
#include "host/run/signals.h"
#include "host/terminal/terminal_charset.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/terminal_mode.h"
#include "host/terminal/terminal_type.h"
#include "host/text/terminal_colours.h"

namespace term {
namespace {

// Besides those that end the run: a stop, a continue and a resize are the host's to handle.
constexpr int kHostSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

}  // namespace

int TerminalMain(const host::Options& options, const pc::MachineConfig& machineConfig, pc::Program program) {
  if (!::isatty(0) || !::isatty(1)) return host::Complain("standard input and output must be a terminal");
  if (const std::string why = RefusedTerminal(host::Env("TERM")); !why.empty()) return host::Complain(why);
  const CtypeLocale locale = ChooseCtypeLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  if (const std::string why = RefusedCharset(locale); !why.empty()) return host::Complain(why);
  sound::Speakers speakers;
  if (std::string error; !options.wavPath.empty() && !speakers.OpenWav(options.wavPath, error))
    return host::Complain("cannot write '" + options.wavPath + "': " + error);

  const host::ColourDepth depth = host::ChooseColourDepth(host::Env("COLORTERM"), host::Env("TERM"));
  TerminalMode mode;
  // Installed before Enter, so that there is no gap in which the terminal is taken but not
  // covered; EmergencyRestore returns at once while the mode is inactive.
  host::Signals::Install(kHostSignals, &TerminalMode::EmergencyRestore);
  host::HeldStderr heldStderr;
  heldStderr.Hold();
  if (!mode.Enter(0, 1, !options.noMouse)) {
    heldStderr.Release();
    return host::Complain("cannot set up the terminal");
  }
  TerminalHost host(0, 1, depth, mode, !options.noMouse);
  const host::RunEnd end = host::RunOnRealHost(
      host, speakers, options.mute ? sound::AudioDevice::kNone : sound::AudioDevice::kAny, machineConfig, program);
  mode.Leave(host::TextAfter(end, host.Output(), true));
  heldStderr.Release();
  const int status = host::ReportUnfinished(end);
  // By now the terminal is back and the report made, so a run ended by a signal can end the
  // process by it too.
  if (end.signal != 0) host::Signals::DieOf(end.signal);
  host::Signals::Uninstall();
  return status;
}

}  // namespace term
