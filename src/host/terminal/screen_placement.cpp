/*
 * Centres the screen in the terminal and maps terminal mouse cells back onto it, in units of 8 per
 * cell.
 */
#include "host/terminal/screen_placement.h"

#include <algorithm>

namespace term {

ScreenPlacement PlaceScreen(TerminalSize terminal, int columns, int rows) {
  ScreenPlacement p;
  p.columns = columns;
  p.rows = rows;
  p.fits = terminal.columns >= columns && terminal.rows >= rows;
  if (p.fits) {
    // 80x25 in 100x30 gives origin column 10, row 2.
    p.originColumn = (terminal.columns - columns) / 2;
    p.originRow = (terminal.rows - rows) / 2;
  }
  return p;
}

DriverPosition ToDriverPosition(const ScreenPlacement& placement, int terminalColumn, int terminalRow) {
  // With origin 10, column 95 gives 84, clamped to 79, so 632.
  const int column = std::clamp(terminalColumn - 1 - placement.originColumn, 0, std::max(placement.columns - 1, 0));
  const int row = std::clamp(terminalRow - 1 - placement.originRow, 0, std::max(placement.rows - 1, 0));
  return {static_cast<uint16_t>(column * 8), static_cast<uint16_t>(row * 8)};
}

}  // namespace term
