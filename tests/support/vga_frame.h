#pragma once
// Frames as a colour VGA in 80x25 text mode hands them over, for the hosts' and tools' tests.
#include <cstdint>
#include <string_view>

#include "pc/seam/frame.h"

namespace support {

// The boot DAC of registers 0..63 (bits rgbRGB) and the default attribute palette.
inline void SetStandardPalette(pc::Frame& frame) {
  for (int reg = 0; reg < 64; ++reg) {
    auto level = [reg](int high, int low) {
      return static_cast<uint8_t>(0x2A * ((reg >> high) & 1) + 0x15 * ((reg >> low) & 1));
    };
    frame.dac[static_cast<size_t>(reg * 3)] = level(2, 5);
    frame.dac[static_cast<size_t>(reg * 3 + 1)] = level(1, 4);
    frame.dac[static_cast<size_t>(reg * 3 + 2)] = level(0, 3);
  }
  frame.attributePalette = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07,
                            0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
}

// Blank (spaces, grey on black) with the cursor hidden, unless a test says otherwise.
inline pc::Frame VgaFrame(int rows = 25) {
  pc::Frame frame;
  frame.columns = 80;
  frame.rows = rows;
  frame.cells.assign(static_cast<size_t>(80 * rows * 2), 0);
  for (size_t i = 0; i < frame.cells.size(); i += 2) {
    frame.cells[i] = ' ';
    frame.cells[i + 1] = 0x07;
  }
  SetStandardPalette(frame);
  frame.cursor.hidden = true;
  return frame;
}

inline void Put(pc::Frame& frame, int column, int row, std::string_view text, uint8_t attribute) {
  for (char c : text) {
    const size_t at = static_cast<size_t>((row * frame.columns + column) * 2);
    frame.cells[at] = static_cast<uint8_t>(c);
    frame.cells[at + 1] = attribute;
    ++column;
  }
}

inline void SetDac(pc::Frame& frame, int reg, uint8_t r, uint8_t g, uint8_t b) {
  frame.dac[static_cast<size_t>(reg * 3)] = r;
  frame.dac[static_cast<size_t>(reg * 3 + 1)] = g;
  frame.dac[static_cast<size_t>(reg * 3 + 2)] = b;
}

}  // namespace support
