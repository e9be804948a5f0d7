#pragma once
// What colour a text cell shows: an attribute byte through this frame's palette and DAC, or
// through the monochrome adapter's few intensities.
#include <cstdint>

#include "pc/seam/frame.h"

namespace host {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

// A 6-bit DAC value as 8 bits: v * 255 / 63, rounded, so 2Ah gives 170 and 3Fh 255.
uint8_t ScaleDacValue(uint8_t sixBit);
Rgb DacColour(const pc::Frame& frame, uint8_t dacRegister);

// Everything an attribute byte asks of a cell on this frame's display.
struct CellLook {
  Rgb foreground;
  Rgb background;
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool operator==(const CellLook&) const = default;
};
CellLook LookOfAttribute(const pc::Frame& frame, uint8_t attribute);

}  // namespace host
