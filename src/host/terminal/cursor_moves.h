#pragma once
// The cheapest control sequence that brings the terminal's cursor to a cell.
#include <optional>
#include <string>

namespace term {

// Where the terminal's cursor is, as far as we know (0-based). After a write into the last
// column the column is not trusted: terminals disagree about where the cursor then stands.
struct CursorKnowledge {
  std::optional<int> row;
  std::optional<int> column;
  bool operator==(const CursorKnowledge&) const = default;
};

// Appends the shortest of: nothing, relative moves (CUF, CUB, CUU, CUD, CNL, CPL, and the
// controls CR, BS and LF), the absolute single-axis moves (CHA, VPA), combinations of those, and
// CUP. The terminal's output processing must be off, so that LF is not sent as CR LF.
void AppendCursorMove(std::string& out, const CursorKnowledge& from, int row, int column);

}  // namespace term
