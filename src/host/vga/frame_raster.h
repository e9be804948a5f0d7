#pragma once
// A frame as a VGA puts it on the monitor in text mode: 9x16 dots a character, colours through
// the attribute palette and the DAC, the cursor as its scan lines, blinking text and the cursor
// in the phase given.
#include "host/vga/cp437_font.h"
#include "host/vga/image.h"
#include "pc/seam/frame.h"

namespace host {

constexpr int kCellWidth = 9;
constexpr int kCellHeight = kGlyphHeight;

// Characters whose eighth column the VGA repeats into the ninth, so that lines join up.
constexpr bool RepeatsEighthColumn(uint8_t code) { return code >= 0xC0 && code <= 0xDF; }

// Which half of their blink cycles blinking text and the cursor are in: on, or hidden.
struct BlinkPhase {
  bool text = true;
  bool cursor = true;
  bool operator==(const BlinkPhase&) const = default;
};

// Frames with fewer than 16 scan lines a cell (43 and 50 rows) are still drawn 16 lines high.
Image RasterFrame(const pc::Frame& frame, const Cp437Font& font, BlinkPhase phase = {});

}  // namespace host
