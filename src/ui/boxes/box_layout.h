#pragma once
// Where a message or prompt box goes: its width from its content, clamped, and centred on the
// screen with its frame.
#include <cstdint>

struct BoxShape {
  uint8_t width = 0;         // interior columns the title and the lines ask for
  uint8_t minimumWidth = 0;  // interior columns the buttons ask for
  uint8_t frameStyle = 1;
  uint8_t lineCount = 0;
  uint8_t extraRows = 1;  // with one more: the button row and its shadow row
};

struct BoxFrame {
  uint8_t left = 1, top = 1, right = 1, bottom = 1;
  uint8_t outerWidth = 0;  // frame included
};

// Centred a little left of and above the middle (the halves are rounded down), and kept on a
// screen of `columns` x `rows`: a box too wide gets an interior of 76 columns, one too tall is
// cut at the bottom row.
BoxFrame LayoutBox(const BoxShape& shape, uint8_t columns, uint8_t rows);
