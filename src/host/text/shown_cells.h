#pragma once
// A frame's cells as a terminal of a given colour depth shows them: the thing the renderer diffs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/text/sgr.h"
#include "host/text/terminal_colours.h"
#include "pc/seam/frame.h"

namespace host {

struct ShownCell {
  uint8_t character = ' ';  // code page 437
  CellStyle style;
  bool operator==(const ShownCell&) const = default;
};

// Cells that look alike compare equal: every blank (00h, 20h, FFh) is a 20h, and without an
// underline its foreground, bold and blink, which cannot be seen, are normalised away.
bool IsBlank(const ShownCell& cell);

// A frame's cells one at a time, each attribute's look worked out at its first cell.
class FrameLooks {
 public:
  FrameLooks(const pc::Frame& frame, ColourDepth depth) : frame_(frame), depth_(depth) {}

  // Cell i, row by row; past the end of a short cell buffer a blank.
  ShownCell Cell(size_t i) {
    const size_t at = 2 * i;
    return at + 1 < frame_.cells.size() ? Of(frame_.cells[at], frame_.cells[at + 1]) : Of(0x00, 0x07);
  }

 private:
  struct Shown {
    bool known = false;
    ShownCell glyph, blank;
  };
  ShownCell Of(uint8_t character, uint8_t attribute) {
    const Shown& shown = looks_[attribute].known ? looks_[attribute] : Learn(attribute);
    if (character == 0x00 || character == 0x20 || character == 0xFF) return shown.blank;
    ShownCell cell = shown.glyph;
    cell.character = character;
    return cell;
  }
  const Shown& Learn(uint8_t attribute);

  const pc::Frame& frame_;
  ColourDepth depth_;
  std::array<Shown, 256> looks_{};
};

// Whether the same bytes show the same in both frames: size, adapter, palette and DAC.
bool LookAlike(const pc::Frame& a, const pc::Frame& b);

// Row by row, frame.columns x frame.rows. Colours go through the palette and DAC of this very
// frame, so a DAC change alone changes the cells.
std::vector<ShownCell> ShowFrame(const pc::Frame& frame, ColourDepth depth);

}  // namespace host
