#pragma once
// Where the PC's screen sits in the terminal, and the mapping of terminal cells back to it.
#include <cstdint>

namespace term {

struct TerminalSize {
  int columns = 80;
  int rows = 25;
  bool operator==(const TerminalSize&) const = default;
};

// The screen is centred; origin is the terminal cell (0-based) of its top-left corner.
struct ScreenPlacement {
  int originColumn = 0;
  int originRow = 0;
  int columns = 80;
  int rows = 25;
  bool fits = true;  // false: the terminal is too small to show the screen at all
  bool operator==(const ScreenPlacement&) const = default;
};

ScreenPlacement PlaceScreen(TerminalSize terminal, int columns, int rows);

// A mouse position as the driver keeps it: virtual pixels, 8 to a cell.
struct DriverPosition {
  uint16_t x = 0;
  uint16_t y = 0;
  bool operator==(const DriverPosition&) const = default;
};

// From a terminal cell as mouse reports give it (1-based), clamped to the screen.
DriverPosition ToDriverPosition(const ScreenPlacement& placement, int terminalColumn, int terminalRow);

}  // namespace term
