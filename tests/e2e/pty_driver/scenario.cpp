#include "scenario.h"

#include <stdexcept>

namespace e2e {
namespace {

Input Key(const char* name) { return {name, 0, 0}; }
Input Click(int column, int row) { return {"", column, row}; }

const char* const kSplash = "Home of ZiduroDevi";
const char* const kMenu = " Main Menu ";
const char* const kAbout = " About Numora ";
const char* const kPicks = " Your Lottery Numbers ";
const char* const kExit = "Are you sure you want to exit?";
const char* const kEnvironment = " Save the Quorvas ";
const char* const kFarewell = "Hey, thanks for using Numora Lite";

}  // namespace

std::vector<Step> Scenario(const std::string& name) {
  const bool mouse = name == "mouse";
  const bool move = name == "keys";
  if (!mouse && !move && name != "keys-no-move") throw std::invalid_argument("no scenario " + name);
  const auto press = [&](const char* key, int column, int row) {
    return std::vector<Input>{mouse ? Click(column, row) : Key(key)};
  };
  std::vector<Step> steps;
  steps.push_back({"", kSplash, 0, 0, "", false, {Key("Space")}});
  steps.push_back({"menu", kMenu, 0, 0, kSplash, false, press("Enter", 36, 6)});
  steps.push_back({"about", kAbout, 0, 0, "", false, press("Enter", 38, 16)});
  std::vector<Input> toPicks = mouse ? std::vector<Input>{Click(36, 8)} : std::vector<Input>{Key("Down"), Key("Enter")};
  steps.push_back({"menu after about", kMenu, 0, 0, kAbout, false, toPicks});
  if (move) {
    steps.push_back({"picks", kPicks, 0, 0, "", false, {Key("Ctrl+F5"), Key("Right"), Key("Right"), Key("Enter")}});
    // The window's top-left corner two columns further right.
    steps.push_back({"picks moved", "┌─[■]", 10, 17, "", false, {Key("Enter")}});
  } else {
    steps.push_back({"picks", kPicks, 0, 0, "", false, press("Enter", 18, 10)});
  }
  std::vector<Input> toExit = mouse ? std::vector<Input>{Click(36, 10)} : std::vector<Input>{Key("Down"), Key("Enter")};
  steps.push_back({"menu after picks", kMenu, 0, 0, kPicks, false, toExit});
  steps.push_back({"exit", kExit, 0, 0, "", false, press("Enter", 30, 13)});
  steps.push_back({"environment", kEnvironment, 0, 0, kExit, false, press("Enter", 38, 19)});
  steps.push_back({"farewell", kFarewell, 0, 0, "", true, {}});
  return steps;
}

std::vector<Action> Actions(const Step& step) {
  std::vector<Action> actions;
  for (const Input& input : step.inputs) {
    const bool afterQuiet = !actions.empty();
    actions.push_back({input.key, input.column, input.row, true, afterQuiet});
    if (input.key.empty()) actions.push_back({"", input.column, input.row, false, true});
  }
  return actions;
}

bool Satisfied(const Step& step, const ScreenDump& screen) {
  if (!step.gone.empty() && Shows(screen, step.gone)) return false;
  if (step.row == 0) return Shows(screen, step.shows);
  const size_t row = static_cast<size_t>(step.row - 1);
  return row < screen.rows.size() && ShowsAt(screen.rows[row], step.column - 1, step.shows);
}

}  // namespace e2e
