#pragma once
// The whole run of the program, written once: the screens it passes through, each told by a text
// that shows only while it is up, and the steps a person takes through them. Every test and tool
// that runs the whole program reads it from here; the e2e scripts read it as numora_scenario
// prints it (tests/e2e/numora_scenario.cpp).
#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "pc/seam/frame.h"
#include "support/scripted_host.h"

namespace support {

struct ScreenMark {
  std::string_view name;  // also the name of its picture (docs/screenshots/NAME.png)
  std::string_view text;  // UTF-8
  int row = 0;            // 1-based, where the text starts; 0: anywhere on the screen
  int column = 0;
};

// In the order the run first shows them.
std::span<const ScreenMark> ScreenMarks();
// Throws std::invalid_argument for a name not among them.
const ScreenMark& Mark(std::string_view screen);

// A key by its name as support::ParseKey reads it, or, with no name, a left click on a cell (1-based).
struct Input {
  std::string key;
  int column = 0;
  int row = 0;
};

struct Step {
  std::string name;           // unique within the run
  std::string screen;         // the screen it waits for
  std::string gone;           // a screen that must have gone first; empty: none
  bool compared = true;       // whether terminal runs compare its cells (the splash's tune is not)
  std::vector<Input> inputs;  // what a person then does; the last step (the farewell) has none
};

// "keys": every menu item by the keyboard, the picks window moved with Ctrl+F5 and the arrows.
// "mouse": every menu item and button by clicks. "keys-no-move": the keys without the move, for
// terminals that cannot send Ctrl+F5 (the Linux console sends F5 for it). "mixed": keys and
// clicks, the picks window moved and closed by its close box, the exit cancelled once.
// Throws std::invalid_argument for another name.
std::vector<Step> WholeRun(std::string_view variant);

// The variant on a clock rather than on a watched screen: step i's inputs from
// startMs + (i + 1) * stepMs, 100 ms apart. Answers the time of the last step.
int64_t ScriptWholeRun(ScriptedHost& host, std::string_view variant, int64_t startMs = 0, int64_t stepMs = 1000);

// The names of the screens up in a frame, by the marks that read the same anywhere (the
// positioned ones tell a place, not a screen), in ScreenMarks() order, space-separated.
std::string ScreensOn(const pc::Frame& frame);

// For the scripts, one line each, fields separated by '|':
//   screens:  NAME|TEXT|ROW|COLUMN
//   steps:    NAME|COMPARED (1 or 0)|SCREEN|TEXT|ROW|COLUMN|GONE TEXT|INPUTS
// INPUTS space-separated: key names, or click:COLUMN,ROW.
void WriteScreens(std::ostream& out);
void WriteSteps(std::ostream& out, std::string_view variant);

}  // namespace support
