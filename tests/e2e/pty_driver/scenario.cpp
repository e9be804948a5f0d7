/*
 * Looks up the whole run's screen names as texts and places, splits a step's inputs into single
 * actions and tests a dump against a step.
 */
#include "scenario.h"

#include "support/whole_run.h"

namespace e2e {

std::vector<Step> Scenario(const std::string& name) {
  const std::vector<support::Step> run = support::WholeRun(name);
  std::vector<Step> steps;
  for (const support::Step& s : run) {
    const support::ScreenMark& mark = support::Mark(s.screen);
    // The last step is known by its address, which works because `s` refers into `run`.
    steps.push_back({s.compared ? s.name : "", std::string(mark.text), mark.row, mark.column,
                     s.gone.empty() ? "" : std::string(support::Mark(s.gone).text), &s == &run.back(), s.inputs});
  }
  return steps;
}

std::vector<Action> Actions(const Step& step) {
  std::vector<Action> actions;
  for (const Input& input : step.inputs) {
    const bool afterQuiet = !actions.empty();
    // A key followed by a click gives three actions, with afterQuiet false, true, true.
    actions.push_back({input.key, input.column, input.row, true, afterQuiet});
    if (input.key.empty()) actions.push_back({"", input.column, input.row, false, true});
  }
  return actions;
}

bool Satisfied(const Step& step, const ScreenDump& screen) {
  if (!step.gone.empty() && Shows(screen, step.gone)) return false;
  // Row 0 means anywhere; otherwise row 3, column 11 is rows[2] from cell 10.
  if (step.row == 0) return Shows(screen, step.shows);
  const size_t row = static_cast<size_t>(step.row - 1);
  return row < screen.rows.size() && ShowsAt(screen.rows[row], step.column - 1, step.shows);
}

}  // namespace e2e
