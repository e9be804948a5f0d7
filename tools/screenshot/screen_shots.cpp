#include "screen_shots.h"

#include <numeric>
#include <stdexcept>
#include <utility>

#include "app/main_sequence.h"
#include "support/session.h"
#include "support/whole_run.h"

namespace screenshot {
namespace {

// Each picture, and the screens on show in the frame it is taken from.
const std::pair<const char*, const char*> kPictures[] = {
    {"splash", "title splash"},         {"title", "title"},
    {"main-menu", "title main-menu"},   {"about", "title main-menu about"},
    {"picks", "title main-menu picks"}, {"exit", "title main-menu exit"},
    {"environment", "environment"},     {"farewell", "farewell"},
};

int Brightness(const pc::Frame& frame) { return std::accumulate(frame.dac.begin(), frame.dac.end(), 0); }

}  // namespace

// Of the frames a screen was first on show in, the last one at full brightness: the palette
// fades around the splash window, and a menu's highlight moves before it is chosen.
std::vector<Shot> TakeShots(uint32_t timeOfDayMs) {
  pc::MachineConfig config;
  config.mouse = pc::MouseKind::None;  // else the pointer sits in the middle of every picture
  config.timeOfDayMs = timeOfDayMs;
  support::Session session(config);
  support::ScriptWholeRun(session.host, "keys-no-move");
  session.Run(RunNumora);
  const auto& frames = session.host.Frames();

  std::vector<Shot> shots;
  for (const auto& [name, screens] : kPictures) {
    std::vector<const pc::Frame*> run;
    const pc::Frame* chosen = nullptr;
    for (const auto& recorded : frames) {
      if (support::ScreensOn(recorded.frame) != screens) {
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
