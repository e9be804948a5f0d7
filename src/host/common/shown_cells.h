#pragma once
// A frame's cells as a terminal of a given colour depth shows them: the thing the renderer diffs.
#include <cstdint>
#include <vector>

#include "host/common/sgr.h"
#include "host/common/terminal_colours.h"
#include "pc/frame.h"

namespace host {

struct ShownCell {
  uint8_t character = ' ';  // code page 437
  CellStyle style;
  bool operator==(const ShownCell&) const = default;
};

// Cells that look alike compare equal: every blank (00h, 20h, FFh) is a 20h, and without an
// underline its foreground, bold and blink, which cannot be seen, are normalised away.
bool IsBlank(const ShownCell& cell);

// Row by row, frame.columns x frame.rows. Colours go through the palette and DAC of this very
// frame, so a DAC change alone changes the cells.
std::vector<ShownCell> ShowFrame(const pc::Frame& frame, ColourDepth depth);

// The same, from the cells `shown` of an earlier frame `before`: when both look alike (size,
// adapter, palette and DAC), only the cells whose bytes changed are worked out again.
std::vector<ShownCell> ShowFrameAfter(const pc::Frame& before, const std::vector<ShownCell>& shown,
                                      const pc::Frame& frame, ColourDepth depth);

}  // namespace host
