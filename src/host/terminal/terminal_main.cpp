#include "host/terminal/terminal_main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "host/run_program.h"
#include "host/sound/speakers.h"
#include "host/terminal/colours.h"
#include "host/terminal/final_screen.h"
#include "host/terminal/held_stderr.h"
#include "host/terminal/options.h"
#include "host/terminal/signals.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/terminal_mode.h"

namespace term {

namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? "" : v;
}

}  // namespace

int TerminalMain(const Options& options, const pc::MachineConfig& machineConfig) {
  if (!::isatty(0) || !::isatty(1)) {
    std::fputs("numora: standard input and output must be a terminal\n", stderr);
    return 2;
  }
  sound::Speakers speakers;
  if (!options.wavPath.empty()) {
    std::string error;
    if (!speakers.OpenWav(options.wavPath, error)) {
      std::fprintf(stderr, "numora: cannot write '%s': %s\n", options.wavPath.c_str(), error.c_str());
      return 2;
    }
  }

  const ColourDepth depth = ChooseColourDepth(Env("COLORTERM"), Env("TERM"));
  TerminalMode mode;
  Signals::Install();
  HeldStderr heldStderr;
  heldStderr.Hold();
  if (!mode.Enter(0, 1, !options.noMouse)) {
    heldStderr.Release();
    std::fputs("numora: cannot set up the terminal\n", stderr);
    return 2;
  }
  TerminalHost host(0, 1, depth, mode, !options.noMouse);
  speakers.OpenDevice(host.Now(), options.mute);
  for (sound::SpeakerOutput* output : speakers.Outputs()) host.AddSpeaker(output);

  int status = 0;
  int signal = 0;
  std::string after;
  try {
    const host::ProgramResult end = host::RunProgram(host, machineConfig);
    status = end.code;
    after = end.fatal ? LastLineOf(host.Output()) : FinalScreenText(end.lastScreen, depth);
  } catch (const HostEnd& end) {
    signal = end.signal;
    status = end.terminalClosed ? 1 : 128 + end.signal;
  }
  speakers.Finish(host.Now());
  mode.Leave(after);
  heldStderr.Release();
  if (signal != 0) Signals::DieOf(signal);
  Signals::Uninstall();
  return status;
}

}  // namespace term
