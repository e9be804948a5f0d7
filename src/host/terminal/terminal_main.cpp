#include "host/terminal/terminal_main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/main_sequence.h"
#include "host/terminal/colours.h"
#include "host/terminal/final_screen.h"
#include "host/terminal/held_stderr.h"
#include "host/terminal/options.h"
#include "host/sound/sdl_speaker.h"
#include "host/terminal/signals.h"
#include "host/terminal/terminal_host.h"
#include "host/terminal/terminal_mode.h"
#include "host/sound/wav_writer.h"
#include "pc/pc.h"

namespace term {

namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? "" : v;
}

pc::MachineConfig MachineFor(const Options& options) {
  pc::MachineConfig config;
  config.adapter = options.mono ? pc::Adapter::Mda : pc::Adapter::VgaColour;
  config.mouse = options.noMouse ? pc::MouseKind::None : pc::MouseKind::ThreeButtons;
  time_t now = ::time(nullptr);
  tm local{};
  ::localtime_r(&now, &local);
  timespec ts{};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  config.timeOfDayMs = static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
                                             ts.tv_nsec / 1'000'000);
  return config;
}

// The last line the program wrote, for a fatal error's message.
std::string LastLine(const std::string& output) {
  std::string text = output;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  const size_t start = text.find_last_of('\n');
  return (start == std::string::npos ? text : text.substr(start + 1)) + "\n";
}

}  // namespace

int TerminalMain(int argc, char** argv) {
  const Options options =
      ParseOptions(std::vector<std::string>(argv + 1, argv + argc), std::getenv("NO_COLOR") && *Env("NO_COLOR"));
  if (!options.error.empty()) {
    std::fprintf(stderr, "numora: %s\nUsage: numora [OPTION]...\nTry 'numora --help' for more information.\n",
                 options.error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(Usage().c_str(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(VersionText().c_str(), stdout);
    return 0;
  }
  if (!::isatty(0) || !::isatty(1)) {
    std::fputs("numora: standard input and output must be a terminal\n", stderr);
    return 2;
  }
  sound::WavWriter wav;
  if (!options.wavPath.empty()) {
    std::string error;
    if (!wav.Open(options.wavPath, error)) {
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
  std::unique_ptr<sound::SdlSpeaker> speaker;
  if (!options.mute) speaker = sound::SdlSpeaker::Open(host.Now());
  if (speaker) host.AddSpeaker(speaker.get());
  if (!options.wavPath.empty()) host.AddSpeaker(&wav);

  int status = 0;
  int signal = 0;
  std::string after;
  {
    pc::Pc machine(MachineFor(options), host);
    pc::SetMachine(&machine);
    try {
      RunNumora();
    } catch (const pc::ProgramEnd& end) {
      status = end.code;
      if (end.fatal)
        after = LastLine(host.Output());
      else
        after = FinalScreenText(machine.MakeFrame(), depth);
    } catch (const HostEnd& end) {
      signal = end.signal;
      status = end.terminalClosed ? 1 : 128 + end.signal;
    }
    machine.Present();
    pc::SetMachine(nullptr);
  }
  speaker.reset();
  wav.Finish(host.Now());
  mode.Leave(after);
  heldStderr.Release();
  if (signal != 0) Signals::DieOf(signal);
  Signals::Uninstall();
  return status;
}

}  // namespace term
