/*
 * Turns the steps of the whole run into texts to wait for and single things to send. Scenario
 * looks up the marks, and LineDrawingScenario passes its texts through AsLineDrawing. Satisfied
 * tells when a step's screen has come; Actions then splits its inputs. No state is kept between
 * calls.
 */
#include "scenario.h"

#include "host/text/cp437.h"
#include "host/text/line_drawing.h"
#include "support/whole_run.h"

namespace e2e {
namespace {

// Needs c below 0x10000, as there is no four-byte form.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
  } else {
    out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
            static_cast<char>(0x80 | (c & 0x3F))};
  }
}

}  // namespace

std::string AsLineDrawing(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The mask drops the length bits: E2 95 90 starts as 2, then becomes 0x95 and 0x2550.
    char32_t c = length == 1 ? lead : lead & (0x7F >> length);
    for (size_t k = 1; k < length && i + k < text.size(); ++k) c = (c << 6) | (text[i + k] & 0x3F);
    i += length;
    const auto code = host::UnicodeToCp437(c);
    // A character without a code in page 437 passes through unchanged.
    AppendUtf8(out, code ? host::ShownFallbackGlyph(*code) : c);
  }
  return out;
}

std::vector<Step> LineDrawingScenario(const std::string& name) {
  std::vector<Step> steps = Scenario(name);
  for (Step& step : steps) {
    step.shows = AsLineDrawing(step.shows);
    step.gone = AsLineDrawing(step.gone);
  }
  return steps;
}

std::vector<Step> Scenario(const std::string& name) {
  const std::vector<support::Step> run = support::WholeRun(name);
  std::vector<Step> steps;
  for (const support::Step& s : run) {
    const support::ScreenMark& mark = support::Mark(s.screen);
    // The end test compares addresses, so s must stay a reference into run.
    steps.push_back({s.compared ? s.name : "", std::string(mark.text), mark.row, mark.column,
                     s.gone.empty() ? "" : std::string(support::Mark(s.gone).text), &s == &run.back(), s.inputs});
  }
  return steps;
}

std::vector<Action> Actions(const Step& step) {
  std::vector<Action> actions;
  for (const Input& input : step.inputs) {
    const bool afterQuiet = !actions.empty();
    actions.push_back({input.key, input.column, input.row, true, afterQuiet});
    // An empty key means a click, so its release follows: a key then a click give three actions,
    // the last two with afterQuiet.
    if (input.key.empty()) actions.push_back({"", input.column, input.row, false, true});
  }
  return actions;
}

bool Satisfied(const Step& step, const ScreenDump& screen) {
  if (!step.gone.empty() && Shows(screen, step.gone)) return false;
  if (step.row == 0) return Shows(screen, step.shows);
  // Marks count from 1, cells from 0; a row below the dump counts as not shown.
  const size_t row = static_cast<size_t>(step.row - 1);
  return row < screen.rows.size() && ShowsAt(screen.rows[row], step.column - 1, step.shows);
}

}  // namespace e2e
