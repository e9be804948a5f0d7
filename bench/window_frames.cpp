// What drawing a frame costs the window host: every frame of a scripted run (fades included)
// presented through the VGA picture, the texture and the renderer, at 1x and 2x, on SDL's
// software renderer without a desktop.
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/main_sequence.h"
#include "host/window/console_font.h"
#include "host/window/window_display.h"
#include "host/window/window_host.h"
#include "support/session.h"
#include "support/whole_run.h"

namespace {

std::vector<pc::Frame> FramesOfAScriptedRun() {
  pc::MachineConfig config;
  support::Session session(config);
  session.host.KeepFrames(true);
  support::ScriptWholeRun(session.host, "keys-no-move");
  session.Run(RunNumora);
  std::vector<pc::Frame> frames;
  for (const auto& recorded : session.host.Frames()) frames.push_back(recorded.frame);
  return frames;
}

}  // namespace

int main() {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "%s\n", SDL_GetError()), 1;
  std::string error;
  const auto font = window::LoadConsoleFont(window::kDefaultConsoleFont, error);
  if (!font) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
  const std::vector<pc::Frame> frames = FramesOfAScriptedRun();

  for (const int scale : {1, 2}) {
    auto display = window::WindowDisplay::Open(720, 400, scale, error);
    if (!display) return std::fprintf(stderr, "%s\n", error.c_str()), 1;
    window::WindowHost host(*display, *font, true);
    std::vector<double> ms;
    for (const pc::Frame& frame : frames) {
      const auto start = std::chrono::steady_clock::now();
      host.Present(frame);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(ms.begin(), ms.end());
    std::printf("window frames at %dx: %zu frames, median %.2f ms, worst %.2f ms a frame\n", scale, ms.size(),
                ms[ms.size() / 2], ms.back());
  }
  SDL_Quit();
  return 0;
}
