#include "host/window/window_main.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "host/run/complain.h"
#include "host/run/environment.h"
#include "host/run/real_run.h"
#include "host/run/signals.h"
#include "host/sound/quiet_stderr.h"
#include "host/vga/built_in_font.h"
#include "host/vga/frame_raster.h"
#include "host/window/console_font.h"
#include "host/window/display_loss.h"
#include "host/window/window_display.h"
#include "host/window/window_host.h"

namespace window {
namespace {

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
  if (*host::Env("SDL_VIDEODRIVER") == '\0' && (driver == "offscreen" || driver == "dummy")) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    error = "no desktop was found (DISPLAY or WAYLAND_DISPLAY must name one that is running)";
    return false;
  }
  return true;
}

}  // namespace

int WindowMain(const host::Options& options, const pc::MachineConfig& machineConfig, pc::Program program) {
  std::string error;
  const std::optional<host::Cp437Font> font =
      options.fontPath.empty() ? std::optional(host::kBuiltInFont) : LoadConsoleFont(options.fontPath, error);
  if (!font) return host::Complain(error);
  sound::Speakers speakers;
  if (!options.wavPath.empty() && !speakers.OpenWav(options.wavPath, error))
    return host::Complain("cannot write '" + options.wavPath + "': " + error);

  // SDL would turn Ctrl+C into a quiet close; the run ends of the signal instead.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  host::Signals::Install({}, nullptr);
  if (!StartVideo(error)) return host::Complain("cannot open a window: " + error);
  std::unique_ptr<WindowDisplay> display = WindowDisplay::Open(
      pc::kTextColumns * host::kCellWidth, machineConfig.rows * host::kCellHeight, options.scale, error);
  if (!display) {
    SDL_Quit();
    return host::Complain("cannot open a window: " + error);
  }
  SayWhenTheDisplayGoesAway();

  std::string after;
  host::RunEnd end;
  {
    WindowHost host(*display, *font, !options.noMouse);
    end = host::RunOnRealHost(host, speakers, options.mute ? sound::AudioDevice::kNone : sound::AudioDevice::kAny,
                              machineConfig, program);
    after = host::TextAfter(end, host.Output(), ::isatty(1) != 0);
  }
  display.reset();
  // The audio device's thread may still be inside SDL, opening or closing: SDL stays up under it.
  if (end.soundLeftBehind)
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  else
    SDL_Quit();
  std::fputs(after.c_str(), stdout);
  std::fflush(stdout);
  const int status = host::ReportUnfinished(end);
  if (end.signal != 0) host::Signals::DieOf(end.signal);
  host::Signals::Uninstall();
  return status;
}

}  // namespace window
