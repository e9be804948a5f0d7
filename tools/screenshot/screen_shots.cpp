#include "screen_shots.h"

#include <numeric>
#include <stdexcept>
#include <utility>

#include "app/main_sequence.h"
#include "host/headless/scripted_run.h"
#include "host/headless/session.h"

namespace screenshot {
namespace {

// A text that shows only while its screen is up.
struct Mark {
  const char* screen;
  const char* text;
};
constexpr Mark kMarks[] = {
    {"title", "Numora Lite - Megabloom Edition"}, {"splash", "Home of ZiduroDevi"},
    {"menu", " Main Menu "},                       {"about", " About Numora "},
    {"picks", " Your Lottery Numbers "},           {"exit", " Exit Numora Lite"},
    {"environment", " Save the Quorvas "},         {"farewell", "Hey, thanks for using"},
};

// Each picture, and the screens on show in the frame it is taken from.
const std::pair<const char*, const char*> kPictures[] = {
    {"splash", "title splash"},    {"title", "title"},           {"main-menu", "title menu"},
    {"about", "title menu about"}, {"picks", "title menu picks"}, {"exit", "title menu exit"},
    {"environment", "environment"}, {"farewell", "farewell"},
};

std::string ScreensOn(const pc::Frame& frame) {
  const std::string text(frame.cells.begin(), frame.cells.end());
  std::string chars;
  for (size_t i = 0; i < text.size(); i += 2) chars += text[i];
  std::string screens;
  for (const Mark& mark : kMarks) {
    if (chars.find(mark.text) == std::string::npos) continue;
    screens += (screens.empty() ? "" : " ") + std::string(mark.screen);
  }
  return screens;
}

int Brightness(const pc::Frame& frame) { return std::accumulate(frame.dac.begin(), frame.dac.end(), 0); }

}  // namespace

// Of the frames a screen was first on show in, the last one at full brightness: the palette
// fades around the splash window, and a menu's highlight moves before it is chosen.
std::vector<Shot> TakeShots(uint32_t timeOfDayMs) {
  pc::MachineConfig config;
  config.mouse = pc::MouseKind::None;  // else the pointer sits in the middle of every picture
  config.timeOfDayMs = timeOfDayMs;
  headless::Session session(config);
  headless::ScriptEveryScreenByKeyboard(session.host);
  session.Run(RunNumora);
  const auto& frames = session.host.Frames();

  std::vector<Shot> shots;
  for (const auto& [name, screens] : kPictures) {
    std::vector<const pc::Frame*> run;
    const pc::Frame* chosen = nullptr;
    for (const auto& recorded : frames) {
      if (ScreensOn(recorded.frame) != screens) {
        if (!run.empty()) break;
        continue;
      }
      run.push_back(&recorded.frame);
      if (chosen == nullptr || Brightness(recorded.frame) >= Brightness(*chosen)) chosen = &recorded.frame;
    }
    if (chosen == nullptr) throw std::runtime_error(std::string("the ") + name + " screen never showed");
    Shot shot{name, *chosen, {}};
    for (const pc::Frame* frame : run) {
      if (Brightness(*frame) != Brightness(*chosen) || *frame == *chosen) continue;
      bool known = false;
      for (const auto& other : shot.alike) known = known || other == *frame;
      if (!known) shot.alike.push_back(*frame);
    }
    shots.push_back(std::move(shot));
  }
  return shots;
}

}  // namespace screenshot
