/*
 * Turns the rows above the cursor into UTF-8 lines with colour sequences, each ended by a reset
 * and CR LF; a cursor on row 0 gives an empty string.
 */
#include "host/terminal/final_screen.h"

#include <optional>

#include "host/terminal/cp437.h"
#include "host/terminal/sgr.h"
#include "host/terminal/shown_cells.h"

namespace term {

std::string FinalScreenText(const pc::Frame& frame, ColourDepth depth) {
  const std::vector<ShownCell> cells = ShowFrame(frame, depth);
  std::string out;
  std::optional<Rendition> rendition;
  const int rows = std::min<int>(frame.cursor.row, frame.rows);
  for (int row = 0; row < rows; ++row) {
    // Trailing blanks in the screen's own background need not be written.
    int last = frame.columns - 1;
    // The row's last cell sets the background to trim; if it is not blank, the loop stops at once
    // and the full width is written.
    const ShownCell& edge = cells[static_cast<size_t>(row * frame.columns + last)];
    while (last >= 0) {
      const ShownCell& c = cells[static_cast<size_t>(row * frame.columns + last)];
      if (!IsBlank(c) || !(c.style.background == edge.style.background)) break;
      --last;
    }
    for (int column = 0; column <= last; ++column) {
      const ShownCell& c = cells[static_cast<size_t>(row * frame.columns + column)];
      AppendRenditionChange(out, rendition, c.style, IsBlank(c));
      out += Cp437ToUtf8(c.character);
    }
    out += "\x1b[0m\r\n";
    // The reset above ended the old style, so the next row must state its own in full.
    rendition.reset();
  }
  return out;
}

}  // namespace term
