#pragma once
// Where a menu's window goes and which of its lines a screen cell is on. Frame style 0 has a
// blank border inside the frame, style 6 is a header bar of three rows over the lines, and
// every other style a frame one cell wide.
#include <cstdint>

struct MenuWindowSize {
  int width = 0, height = 0;
};

// The widest text with the margins on both sides, a column for each mark and the two sides of
// the frame; a row for each line and the frame's top and bottom (or the header bar).
MenuWindowSize MenuSizeFor(uint8_t widest, uint8_t margin, bool leftMark, bool rightMark, uint8_t count, uint8_t style);

// One axis of the window's place: 0 centres it on the screen; a window that would pass the end
// of the screen is moved back. A window larger than the screen starts at 1.
int MenuWindowStart(uint8_t position, int size, int screenSize);

// The line (item number) that a screen cell lies on inside the frame, or 0 when the cell is
// outside the lines' area.
int MenuLineAt(int left, int top, int right, int bottom, uint8_t style, int column, int row);
