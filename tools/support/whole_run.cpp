/*
 * Describes a run as data, a table of screens and a list of steps, and puts it to use: replayed on
 * a host's clock, matched against a frame, or printed for scripts. Steps name their screens, so a
 * screen missing from the table throws only when Mark looks it up.
 */
#include "support/whole_run.h"

#include <stdexcept>

namespace support {
namespace {

constexpr ScreenMark kMarks[] = {
    {"title", "Numora Lite - Megabloom Edition"},
    {"splash", "Home of ZiduroDevi"},
    {"main-menu", " Main Menu "},
    {"about", " About Numora "},
    {"picks", " Your Lottery Numbers "},
    // The window's top-left corner two columns right of where it opens.
    {"picks-moved", "┌─[■]", 10, 17},
    {"exit", "Are you sure you want to exit?"},
    {"environment", " Save the Quorvas "},
    {"farewell", "Hey, thanks for using Numora Lite, Megabloom Edition v1.0."},
};

Input Key(const char* name) { return {name, 0, 0}; }
Input Click(int column, int row) { return {"", column, row}; }

}  // namespace

std::span<const ScreenMark> ScreenMarks() { return kMarks; }

const ScreenMark& Mark(std::string_view screen) {
  for (const ScreenMark& mark : kMarks)
    if (mark.name == screen) return mark;
  throw std::invalid_argument("no screen " + std::string(screen));
}

std::vector<Step> WholeRun(std::string_view variant) {
  // keys-no-move sets none of these flags, so it takes the keyboard inputs and closes the picks
  // window unmoved.
  const bool mouse = variant == "mouse", mixed = variant == "mixed";
  const bool move = variant == "keys" || mixed;
  if (!mouse && !move && variant != "keys-no-move") throw std::invalid_argument("no scenario " + std::string(variant));
  // A button or menu item: its key, or a click on it.
  const auto press = [&](std::vector<Input> keys, int column, int row) {
    // A click lands on the item itself, so it replaces the whole key list, Down and Enter alike.
    return mouse ? std::vector<Input>{Click(column, row)} : keys;
  };
  std::vector<Step> steps;
  steps.push_back({"splash", "splash", "", false, {Key("Space")}});
  steps.push_back({"menu", "main-menu", "splash", true, press({Key("Enter")}, 36, 6)});
  steps.push_back({"about", "about", "", true, mixed ? std::vector{Click(38, 16)} : press({Key("Enter")}, 38, 16)});
  steps.push_back({"menu after about", "main-menu", "about", true, press({Key("Down"), Key("Enter")}, 36, 8)});
  if (move) {
    // Two Rights give the two columns the picks-moved mark expects. That mark starts at column 17,
    // which puts its close box at 20, where mixed clicks next.
    steps.push_back({"picks", "picks", "", true, {Key("Ctrl+F5"), Key("Right"), Key("Right"), Key("Enter")}});
    // Closed by its close box, which has moved with it.
    steps.push_back(
        {"picks moved", "picks-moved", "", true, mixed ? std::vector{Click(20, 10)} : std::vector{Key("Enter")}});
  } else {
    steps.push_back({"picks", "picks", "", true, press({Key("Enter")}, 18, 10)});
  }
  steps.push_back({"menu after picks", "main-menu", "picks", true, press({Key("Down"), Key("Enter")}, 36, 10)});
  if (mixed) {
    // Tab first leaves the button that a lone Enter presses in the later exit step, so this Enter
    // cancels instead.
    steps.push_back({"exit cancelled", "exit", "", true, {Key("Tab"), Key("Enter")}});
    steps.push_back({"menu after exit", "main-menu", "exit", true, {Key("Enter")}});  // still on Quit
  }
  steps.push_back({"exit", "exit", "", true, press({Key("Enter")}, 30, 13)});
  steps.push_back({"environment", "environment", "exit", true, press({Key("Enter")}, 38, 19)});
  steps.push_back({"farewell", "farewell", "", true, {}});
  return steps;
}

int64_t ScriptWholeRun(ScriptedHost& host, std::string_view variant, int64_t startMs, int64_t stepMs) {
  int64_t at = startMs;
  for (const Step& step : WholeRun(variant)) {
    // The farewell alone has no inputs. Stopping before the clock advances returns the time of the
    // last step that acts: 9000 for keys with the defaults, 11000 for mixed.
    if (step.inputs.empty()) break;
    at += stepMs;
    int64_t t = at;
    for (const Input& input : step.inputs) {
      if (input.key.empty())
        host.Click(t, input.column, input.row);
      else
        host.Key(t, input.key);
      // The four inputs of the move span 300 ms, so a stepMs of 300 or less would run them into
      // the next step.
      t += 100;
    }
  }
  return at;
}

std::string ScreensOn(const pc::Frame& frame) {
  std::vector<std::string> rows(static_cast<size_t>(frame.rows));
  // Each cell becomes one byte while the marks are UTF-8, so a mark sought here has to be plain
  // ASCII to match.
  for (int row = 0; row < frame.rows; ++row)
    for (int column = 0; column < frame.columns; ++column)
      rows[static_cast<size_t>(row)].push_back(static_cast<char>(frame.Char(column, row)));
  std::string screens;
  for (const ScreenMark& mark : kMarks) {
    if (mark.row != 0) continue;
    bool shown = false;
    for (const std::string& row : rows) shown = shown || row.find(mark.text) != std::string::npos;
    if (shown) screens += (screens.empty() ? "" : " ") + std::string(mark.name);
  }
  return screens;
}

void WriteScreens(std::ostream& out) {
  for (const ScreenMark& mark : kMarks)
    out << mark.name << '|' << mark.text << '|' << mark.row << '|' << mark.column << '\n';
}

// A step without a gone screen leaves that field empty: exit cancelled|1|exit|Are you sure you
// want to exit?|0|0||Tab Enter
void WriteSteps(std::ostream& out, std::string_view variant) {
  for (const Step& step : WholeRun(variant)) {
    const ScreenMark& mark = Mark(step.screen);
    out << step.name << '|' << (step.compared ? 1 : 0) << '|' << step.screen << '|' << mark.text << '|' << mark.row
        << '|' << mark.column << '|' << (step.gone.empty() ? "" : Mark(step.gone).text) << '|';
    for (size_t i = 0; i < step.inputs.size(); ++i) {
      const Input& input = step.inputs[i];
      out << (i ? " " : "");
      if (input.key.empty())
        out << "click:" << input.column << ',' << input.row;
      else
        out << input.key;
    }
    out << '\n';
  }
}

}  // namespace support
