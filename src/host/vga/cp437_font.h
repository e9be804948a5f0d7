#pragma once
// The 256 glyphs of an 8x16 font in code page 437 order: what a VGA's character generator holds
// in its 80x25 text modes.
#include <array>
#include <cstdint>

#include "host/vga/psf_font.h"

namespace host {

constexpr int kGlyphHeight = 16;
using GlyphRows = std::array<uint8_t, kGlyphHeight>;  // bit 7 is the leftmost dot
using Cp437Font = std::array<GlyphRows, 256>;

// Each code's glyph found by its Unicode code point in the font's table; a font without a table
// is taken to be in code page 437 order already. Throws std::runtime_error when the font is not
// 8x16 or lacks a glyph.
Cp437Font Cp437FontFromPsf(const PsfFont& font);

}  // namespace host
