#include "host/window/window_main.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "host/quiet_stderr.h"
#include "host/run_program.h"
#include "host/sound/speakers.h"
#include "host/terminal/colours.h"
#include "host/terminal/final_screen.h"
#include "host/window/console_font.h"
#include "host/window/frame_raster.h"
#include "host/window/window_display.h"
#include "host/window/window_host.h"

namespace window {
namespace {

const char* Env(const char* name) {
  const char* v = std::getenv(name);
  return v == nullptr ? "" : v;
}

// What the program's end leaves on the standard output: the last screen's rows, as the terminal
// host leaves them, or a fatal error's line.
std::string TextAfter(const host::ProgramResult& end, const WindowHost& host) {
  if (end.fatal) return term::LastLineOf(host.Output());
  if (::isatty(1))
    return term::FinalScreenText(end.lastScreen, term::ChooseColourDepth(Env("COLORTERM"), Env("TERM")));
  return term::FinalScreenPlainText(end.lastScreen);
}

// SDL's video, on a desktop: without one SDL would draw into memory nobody sees, unless its
// driver was chosen on purpose.
bool StartVideo(std::string& error) {
  {
    const host::QuietStderr quiet;  // the drivers it probes and does not find say so
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error = SDL_GetError();
      return false;
    }
  }
  const std::string driver = SDL_GetCurrentVideoDriver();
  if (*Env("SDL_VIDEODRIVER") == '\0' && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no desktop was found (DISPLAY or WAYLAND_DISPLAY must name one that is running)";
    return false;
  }
  return true;
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "numora: %s\n", message.c_str());
  return 2;
}

}  // namespace

int WindowMain(const term::Options& options, const pc::MachineConfig& machineConfig) {
  std::string error;
  const std::optional<Cp437Font> font =
      LoadConsoleFont(options.fontPath.empty() ? kDefaultConsoleFont : options.fontPath, error);
  if (!font) return Fail(error);
  sound::Speakers speakers;
  if (!options.wavPath.empty() && !speakers.OpenWav(options.wavPath, error))
    return Fail("cannot write '" + options.wavPath + "': " + error);

  // SDL would turn Ctrl+C into a quiet close; the run ends of the signal instead.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  WindowHost::CatchEndingSignals();
  if (!StartVideo(error)) return Fail("cannot open a window: " + error);
  const int rows = machineConfig.rows;
  std::unique_ptr<WindowDisplay> display = WindowDisplay::Open(80 * kCellWidth, rows * kCellHeight, options.scale, error);
  if (!display) {
    SDL_Quit();
    return Fail("cannot open a window: " + error);
  }

  WindowHost host(*display, *font, !options.noMouse);
  speakers.OpenDevice(host.Now(), options.mute);
  for (sound::SpeakerOutput* output : speakers.Outputs()) host.AddSpeaker(output);

  int status = 0;
  int signal = 0;
  std::string after;
  try {
    const host::ProgramResult end = host::RunProgram(host, machineConfig);
    status = end.code;
    after = TextAfter(end, host);
  } catch (const WindowEnd& end) {
    signal = end.signal;  // a closed window is a power-off: status 0, nothing more
  }
  speakers.Finish(host.Now());
  display.reset();
  SDL_Quit();
  std::fputs(after.c_str(), stdout);
  std::fflush(stdout);
  if (signal != 0) WindowHost::DieOf(signal);
  return status;
}

}  // namespace window
