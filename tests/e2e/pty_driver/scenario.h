#pragma once
// The end-to-end scenario as steps: what the screen must show, then what a person does. The same
// steps drive the headless PC (for the cells expected), the program on a pseudo-terminal, and the
// program in tmux.
#include <string>
#include <vector>

#include "screen_dump.h"

namespace e2e {

// A key by its name as pc::ParseKey reads it, or, with no name, a left click on a cell (1-based).
struct Input {
  std::string key;
  int column = 0;
  int row = 0;
};

struct Step {
  std::string checkpoint;  // the name its screen is compared under; empty: not compared
  std::string shows;       // text on the screen ...
  int row = 0;             // ... at this row and column (1-based) when they are set
  int column = 0;
  std::string gone;        // text no longer on the screen
  bool end = false;        // the program has ended: the terminal's normal screen is compared
  std::vector<Input> inputs;  // sent once the screen shows it and has been quiet (Actions)
};

// One thing sent to the program: a key, or a click's press or release.
struct Action {
  std::string key;
  int column = 0;
  int row = 0;
  bool press = true;
  bool afterQuiet = false;  // sent only once the screen has been quiet again
};

// The step's inputs one by one. Each after the first waits for the screen to be quiet again, on
// every host alike: a key typed while the program draws may be flushed, and a release must not
// come before the program has seen the press, however slow the machine.
std::vector<Action> Actions(const Step& step);

// "keys": every menu item by the keyboard and the picks window moved with Ctrl+F5 and arrows.
// "mouse": every menu item and button by clicks. "keys-no-move": the keys without the move,
// for terminals that cannot send Ctrl+F5 (the Linux console sends F5 for it).
std::vector<Step> Scenario(const std::string& name);

// The screen shows what the step waits for.
bool Satisfied(const Step& step, const ScreenDump& screen);

}  // namespace e2e
