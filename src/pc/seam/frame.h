#pragma once
// What the PC hands its host at an idle point: everything a person sees on the display.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "rt/bios_data.h"

namespace pc {

struct CursorState {
  uint8_t column = 0;  // 0-based
  uint8_t row = 0;     // 0-based
  uint8_t start = 13;  // scan lines, as set through int 10h function 01h
  uint8_t end = 14;
  bool hidden = false;  // CX = 2000h (bits 5-6 of the start line = 01)
  uint8_t cellHeight = 16;
  bool operator==(const CursorState&) const = default;
};

struct Frame {
  int columns = 80;
  int rows = 25;
  // columns x rows cells, two bytes each: character (code page 437), attribute.
  std::vector<uint8_t> cells;
  bool monochrome = false;                     // mode 7 on a monochrome adapter: the adapter's attribute rules apply
  bool blinkEnabled = true;                    // attribute bit 7 blinks instead of giving a bright background
  std::array<uint8_t, 16> attributePalette{};  // colour 0..15 -> DAC register
  std::array<uint8_t, 256 * 3> dac{};          // 6-bit R, G, B per register
  CursorState cursor;

  // Whether two frames look the same: a host need not present a frame equal to the last.
  bool operator==(const Frame&) const = default;

  uint8_t Char(int col, int row) const { return cells[static_cast<size_t>((row * columns + col) * 2)]; }
  uint8_t Attr(int col, int row) const { return cells[static_cast<size_t>((row * columns + col) * 2 + 1)]; }
};

// A key as the BIOS stores it: scan code in the high byte, character in the low byte,
// with the shift flags (0040:0017) that belong to it.
struct BiosKey {
  uint16_t code = 0;
  uint8_t shiftFlags = 0;
};

namespace shift = rt::shift;

}  // namespace pc
