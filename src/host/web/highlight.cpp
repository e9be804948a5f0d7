#include "host/web/highlight.h"

#include <array>
#include <cctype>

namespace web {
namespace {

std::array<int, 256> AttributeCounts(const pc::Frame& frame) {
  std::array<int, 256> counts{};
  for (int row = 0; row < frame.rows; ++row)
    for (int column = 0; column < frame.columns; ++column) ++counts[frame.Attr(column, row)];
  return counts;
}

int Letters(const pc::Frame& frame, const Run& run) {
  int letters = 0;
  for (int column = run.first; column <= run.last; ++column)
    if (std::isalnum(frame.Char(column, run.row)) != 0) ++letters;
  return letters;
}

// Whether the run holds a frame's lines: then it is a box, not something highlighted in one.
bool Framed(const pc::Frame& frame, const Run& run) {
  for (int column = run.first; column <= run.last; ++column)
    if (const uint8_t code = frame.Char(column, run.row); code >= 0xB3 && code <= 0xDA) return true;
  return false;
}

}  // namespace

std::optional<Run> Highlight(const pc::Frame& frame, const std::vector<int>& rows) {
  const std::array<int, 256> counts = AttributeCounts(frame);
  const auto background = [&](int column, int row) { return frame.Attr(column, row) >> 4; };
  const auto better = [&](const Run& a, const Run& b) {
    const bool brightA = (a.attribute & 0x08) != 0, brightB = (b.attribute & 0x08) != 0;
    if (brightA != brightB) return brightA;
    return counts[a.attribute] < counts[b.attribute];
  };
  std::optional<Run> best;
  for (int row : rows) {
    for (int column = 0; column < frame.columns;) {
      Run run{row, column, column, frame.Attr(column, row)};
      while (run.last + 1 < frame.columns && background(run.last + 1, row) == background(column, row)) ++run.last;
      column = run.last + 1;
      // Set in something of one other background: a bar in a menu, a button in a box (not a
      // box's line against the desktop around it).
      const bool own = run.first > 0 && run.last + 1 < frame.columns &&
                       background(run.first - 1, row) != background(run.first, row) &&
                       background(run.last + 1, row) == background(run.first - 1, row);
      if (!own || Letters(frame, run) < 2 || Framed(frame, run)) continue;
      // The run's look is that of its words, not of the blanks that pad it.
      for (int c = run.first; c <= run.last; ++c)
        if (std::isalnum(frame.Char(c, row)) != 0) run.attribute = frame.Attr(c, row);
      if (!best || better(run, *best)) best = run;
    }
  }
  return best;
}

std::optional<Run> Highlight(const pc::Frame& frame) {
  std::vector<int> rows;
  for (int row = 0; row < frame.rows; ++row) rows.push_back(row);
  return Highlight(frame, rows);
}

}  // namespace web
