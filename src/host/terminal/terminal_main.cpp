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
#include "host/terminal/terminal_probe.h"
#include "host/terminal/terminal_type.h"
#include "host/text/final_screen.h"
#include "host/text/line_drawing.h"
#include "host/text/terminal_colours.h"

namespace term {
namespace {

// Besides those that end the run: a stop, a continue and a resize are the host's to handle.
// SIGTTIN and SIGTTOU keep their default: a job that touches the terminal from the background is
// stopped, and taken on again by `fg`.
constexpr int kHostSignals[] = {SIGTSTP, SIGCONT, SIGWINCH};

// GNU screen's version as its device attributes give it (4.09.00 is 40900).
constexpr int kScreenWithDirectColour = 50000;

// What a terminal that does not answer is drawn with: what every terminal shows.
constexpr host::Charset kUnansweredCharset = host::Charset::kLineDrawing;

}  // namespace

int TerminalMain(const host::Options& options, const pc::MachineConfig& machineConfig, pc::Program program) {
  if (!::isatty(0) || !::isatty(1)) return host::Complain("standard input and output must be a terminal");
  if (const std::string why = RefusedTerminal(host::Env("TERM")); !why.empty()) return host::Complain(why);
  const CtypeLocale locale = ChooseCtypeLocale(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
  const LocaleSays localeSays = options.charset == host::CharsetChoice::kUtf8    ? LocaleSays::kUtf8
                                : options.charset == host::CharsetChoice::kAscii ? LocaleSays::kOther
                                                                                 : WhatTheLocaleSays(locale);
  host::Charset charset = localeSays == LocaleSays::kUtf8 ? host::Charset::kUtf8 : host::Charset::kLineDrawing;
  sound::Speakers speakers;
  if (std::string error; !options.wavPath.empty() && !speakers.OpenWav(options.wavPath, error))
    return host::Complain("cannot write '" + options.wavPath + "': " + error);

  host::ColourDepth depth = host::ChooseColourDepth(host::Env("COLORTERM"), host::Env("TERM"));
  TerminalMode mode;
  host::Signals::Install(kHostSignals, &TerminalMode::EmergencyRestore);
  host::HeldStderr heldStderr;
  heldStderr.Hold();
  if (!mode.Enter(0, 1, false)) {
    heldStderr.Release();
    return host::Complain("cannot set up the terminal");
  }
  // What the environment does not tell is asked of the terminal, before the first screen.
  const ProbeQuestions questions{.utf8 = localeSays == LocaleSays::kNothing, .gnuScreen = *host::Env("STY") != '\0'};
  std::string typed;
  bool gnuScreen = false;
  if (questions.utf8 || questions.gnuScreen) {
    ProbeAnswer answer = Probe(0, mode.Output(), questions, kProbeTimeoutMs, host::Signals::EndingFd());
    if (questions.utf8) charset = answer.showsUtf8.value_or(false) ? host::Charset::kUtf8 : kUnansweredCharset;
    gnuScreen = answer.IsGnuScreen();
    // COLORTERM comes from the terminal outside; GNU screen before 5.0 shows no 24-bit colour.
    if (gnuScreen && answer.terminalVersion < kScreenWithDirectColour && depth == host::ColourDepth::kTrueColour)
      depth = host::ColourDepth::kIndexed256;
    typed = std::move(answer.typed);
  }
  if (!options.noMouse) mode.StartMouse(gnuScreen);
  TerminalHost host(0, 1, depth, mode, !options.noMouse, {.charset = charset, .backgroundErase = !gnuScreen});
  host.AlreadyTyped(std::move(typed));
  const host::RunEnd end = host::RunOnRealHost(
      host, speakers, options.mute ? sound::AudioDevice::kNone : sound::AudioDevice::kAny, machineConfig, program);
  // The last screen in the character set the run was drawn in.
  const bool lastScreen = end.program && !end.program->fatal;
  mode.Leave(lastScreen ? host::FinalScreenText(end.program->lastScreen, depth, charset)
                        : host::TextAfter(end, host.Output(), true));
  heldStderr.Release();
  const int status = host::ReportUnfinished(end);
  if (end.signal != 0) host::Signals::DieOf(end.signal);
  host::Signals::Uninstall();
  return status;
}

}  // namespace term
