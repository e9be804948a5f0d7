/*
 * Runs the program on the headless PC and writes the cells a terminal must show at each checkpoint
 * of a scenario. A poll on the virtual clock plays the user: it waits for the screen to stand
 * still, matches it against the current step, dumps the frame if the step has a checkpoint, then
 * queues the step's inputs and sends at most one per poll. The farewell, the last dump, is taken
 * from the machine after the run has ended.
 */
#include "expectation.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <vector>

#include "app/main_sequence.h"
#include "host/text/cp437.h"
#include "host/text/shown_cells.h"
#include "scenario.h"
#include "support/bios_keys.h"
#include "support/session.h"

namespace e2e {
namespace {

constexpr int64_t kPollMs = 10;
constexpr int64_t kGiveUpMs = 10 * 60 * 1000;

// Encodes code points up to U+FFFF, which take at most three bytes: U+2502 becomes E2 94 82.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) return out += static_cast<char>(c), out;
  if (c < 0x800) return out += {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))}, out;
  out += {static_cast<char>(0xE0 | (c >> 12)), static_cast<char>(0x80 | ((c >> 6) & 0x3F)),
          static_cast<char>(0x80 | (c & 0x3F))};
  return out;
}

DumpCell Expected(const host::ShownCell& cell, host::Charset charset) {
  DumpCell d;
  d.glyph = charset == host::Charset::kUtf8 ? std::string(host::Cp437ToUtf8(cell.character))
                                            : Utf8(host::ShownFallbackGlyph(cell.character));
  d.background = ColourName(cell.style.background);
  d.underline = cell.style.underline;
  // A blank cell shows no foreground, so it gets "*" in place of a colour name; its underline
  // would still show and is set above.
  if (host::IsBlank(cell)) {
    d.foreground = "*";
  } else {
    d.foreground = ColourName(cell.style.foreground);
    d.bold = cell.style.bold;
    d.blink = cell.style.blink;
  }
  return d;
}

// The UTF-8 default serves the step matching in WriteExpectation, which reads the screen that way
// whatever charset the dump is written in.
ScreenDump Shown(const pc::Frame& frame, host::ColourDepth depth, host::Charset charset = host::Charset::kUtf8) {
  const std::vector<host::ShownCell> cells = host::ShowFrame(frame, depth);
  ScreenDump dump;
  for (int r = 0; r < frame.rows; ++r) {
    dump.rows.emplace_back();
    for (int c = 0; c < frame.columns; ++c)
      dump.rows.back().push_back(Expected(cells[static_cast<size_t>(r * frame.columns + c)], charset));
  }
  return dump;
}

bool IsVertical(const DumpCell& cell) { return cell.glyph == "│" || cell.glyph == "║"; }

// The six numbers are drawn from the time of day, so the real run's differ: inside the box
// that holds them, any digits are accepted, in the numbers' colour.
void MaskPicks(ScreenDump& dump) {
  // The numbers stand three rows below the heading, so the bound keeps r + 3 inside the dump: with
  // 25 rows the last r is 21.
  for (size_t r = 0; r + 3 < dump.rows.size(); ++r) {
    if (RowText(dump.rows[r]).find("SPECIAL MEGABLOOM LOTTERY PICKS") == std::string::npos) continue;
    auto& row = dump.rows[r + 3];
    size_t digit = 0;
    while (digit < row.size() && !(row[digit].glyph >= "0" && row[digit].glyph <= "9")) ++digit;
    if (digit == row.size()) return;
    size_t left = digit, right = digit;
    while (left > 0 && !IsVertical(row[left])) --left;
    while (right + 1 < row.size() && !IsVertical(row[right])) ++right;
    const DumpCell numbers = row[digit];
    // Covers everything between the borders, blanks included, and leaves the borders themselves as
    // they are.
    for (size_t c = left + 1; c < right; ++c) {
      row[c].glyph = "?";
      row[c].foreground = numbers.foreground;
      row[c].bold = numbers.bold;
      row[c].blink = numbers.blink;
      row[c].masked = true;
    }
    return;
  }
}

// The farewell as the normal screen shows it once the program has gone: the rows above the
// cursor as written, the rest of the screen untouched. Past a row's last character the
// terminal's own blanks may stand, in whatever background.
ScreenDump Farewell(const pc::Frame& frame, host::ColourDepth depth, host::Charset charset) {
  ScreenDump dump = Shown(frame, depth, charset);
  for (size_t r = 0; r < dump.rows.size(); ++r) {
    auto& row = dump.rows[r];
    size_t end = row.size();
    if (static_cast<int>(r) < frame.cursor.row) {
      while (end > 0 && row[end - 1].glyph == " " && !row[end - 1].underline) --end;
    } else {
      end = 0;
    }
    // With the cursor on row 3, rows 0 to 2 keep their text up to the last cell that is not a
    // plain blank, and row 3 onwards is blanked whole.
    for (size_t c = end; c < row.size(); ++c)
      row[c] = DumpCell{" ", "*", static_cast<int>(r) < frame.cursor.row ? "*" : "d", false, false, false};
  }
  dump.cursor = CursorDump{frame.cursor.row, 0, true};
  return dump;
}

ScreenDump Dump(const pc::Frame& frame, host::ColourDepth depth, host::Charset charset) {
  ScreenDump dump = Shown(frame, depth, charset);
  // A cursor whose first scan line lies below its last is not drawn: 13 to 14 shows, 14 to 13 does
  // not.
  dump.cursor = CursorDump{frame.cursor.row, frame.cursor.column,
                           !frame.cursor.hidden && (frame.cursor.start & 0x1F) <= (frame.cursor.end & 0x1F)};
  return dump;
}

}  // namespace

bool WriteExpectation(std::ostream& out, const ExpectationOptions& options, std::ostream& log) {
  pc::MachineConfig config;
  config.adapter = options.mono ? pc::Adapter::Mda : pc::Adapter::VgaColour;
  config.mouse = pc::MouseKind::ThreeButtons;
  support::Session s(config);
  const std::vector<Step> steps = Scenario(options.scenario);
  size_t next = 0;

  std::deque<Action> actions;
  int64_t lastInput = 0;
  // The std::function has a name so that the lambda can schedule itself again; a return before its
  // last line ends the polling for good.
  std::function<void(pc::Pc&)> poll = [&](pc::Pc& pc) {
    const int64_t now = s.host.Now() / 1000;
    const bool ended = next >= steps.size() || steps[next].end;
    if ((ended && actions.empty()) || now > kGiveUpMs || s.host.Frames().empty()) return;
    const headless::RecordedFrame& last = s.host.Frames().back();
    // Counts from the later of the last frame and the last input: with quietMs 500, a frame at
    // 1200 and an input at 1300 make it quiet from 1800.
    const bool quiet = now - std::max(last.at / 1000, lastInput) >= options.quietMs;
    if (!actions.empty()) {
      const Action& a = actions.front();
      if (!a.afterQuiet || quiet) {
        if (!a.key.empty()) {
          pc.PushKey(*support::ParseKey(a.key));
        } else {
          // Cells count from 1 and are 8 units wide and high, so column 41, row 13 becomes 320,
          // 96. The move comes first so that the button changes at the new place.
          pc.MouseMoveTo((a.column - 1) * 8, (a.row - 1) * 8);
          pc.MouseButtons(a.press ? 1 : 0);
        }
        actions.pop_front();
        lastInput = now;
      }
    } else if (const Step& step = steps[next]; quiet && Satisfied(step, Shown(last.frame, options.depth))) {
      if (!step.checkpoint.empty()) {
        ScreenDump dump = Dump(last.frame, options.depth, options.charset);
        dump.checkpoint = step.checkpoint;
        if (step.checkpoint.rfind("picks", 0) == 0) MaskPicks(dump);
        WriteDump(out, dump);
      }
      for (const Action& a : Actions(step)) actions.push_back(a);
      ++next;
    }
    s.host.Call(now + kPollMs, poll);
  };
  s.host.Call(kPollMs, poll);
  const headless::RunResult result = s.Run(RunNumora);
  // The scenario ran through only if next rests on the last step and that is an end step; the size
  // check comes first to keep steps[next] in range.
  if (!result.ended || next + 1 != steps.size() || !steps[next].end) {
    log << "the headless run stopped before step " << next << " (" << steps[std::min(next, steps.size() - 1)].shows
        << ")\n";
    return false;
  }
  ScreenDump dump = Farewell(s.pc.MakeFrame(), options.depth, options.charset);
  dump.checkpoint = steps[next].checkpoint;
  WriteDump(out, dump);
  return true;
}

}  // namespace e2e
