#pragma once
// The whole run's steps (tools/support/whole_run.h) as the pseudo-terminal runs take them: what
// the screen must show, then what a person does. The same steps drive the headless PC (for the
// cells expected) and the program on a pseudo-terminal.
#include <string>
#include <vector>

#include "screen_dump.h"
#include "support/whole_run.h"

namespace e2e {

using Input = support::Input;

struct Step {
  std::string checkpoint;  // the name its screen is compared under; empty: not compared
  std::string shows;       // text on the screen ...
  int row = 0;             // ... at this row and column (1-based) when they are set
  int column = 0;
  std::string gone;           // text no longer on the screen
  bool end = false;           // the program has ended: the terminal's normal screen is compared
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

// A variant of the whole run ("keys", "mouse", "keys-no-move", ...), its texts looked up.
std::vector<Step> Scenario(const std::string& name);
// The same with its texts as a terminal shows them when the program draws with the terminal's
// line-drawing set (--charset=ascii).
std::vector<Step> LineDrawingScenario(const std::string& name);
// UTF-8 text of code page 437's glyphs as that terminal shows it.
std::string AsLineDrawing(const std::string& text);

// The screen shows what the step waits for.
bool Satisfied(const Step& step, const ScreenDump& screen);

}  // namespace e2e
