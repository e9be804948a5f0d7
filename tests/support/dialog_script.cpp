/*
 * Turns written steps into timed host events, taking a step that is not a verb with a cell as a
 * key name.
 */
#include "support/dialog_script.h"

#include <cstdio>
#include <stdexcept>

namespace support {

int64_t ScriptSteps(support::ScriptedHost& host, const std::vector<std::string>& steps) {
  int64_t at = 1000;
  for (const std::string& step : steps) {
    char verb[16] = {};
    int column = 0, row = 0;
    // All three fields must be read for a mouse step, so "Enter" gives 1 and goes on to the key
    // branch.
    if (std::sscanf(step.c_str(), "%15s %d,%d", verb, &column, &row) == 3) {
      const std::string what = verb;
      if (what == "click") {
        host.Click(at, column, row);
      } else if (what == "double") {
        host.Click(at, column, row, 20);
        host.Click(at + 40, column, row, 20);
      } else if (what == "right") {
        host.MouseMove(at, column, row);
        host.MouseButtons(at, 2);
        host.MouseButtons(at + 30, 0);
      } else {
        throw std::invalid_argument("no such mouse step: " + step);
      }
    } else {
      host.Key(at, step);
    }
    at += 1000;
  }
  return at;
}

}  // namespace support
