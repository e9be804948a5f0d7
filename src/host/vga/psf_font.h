#pragma once
// A Linux console font (PSF version 1 or 2) as its glyph bitmaps and its Unicode table.
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace host {

struct PsfFont {
  int width = 8;
  int height = 16;
  int glyphCount = 0;
  std::vector<uint8_t> bitmaps;     // glyphCount glyphs, height rows each, rows padded to whole bytes
  std::map<char32_t, int> glyphOf;  // code point -> the first glyph that shows it; empty without a table

  int BytesPerRow() const { return (width + 7) / 8; }
  std::span<const uint8_t> Glyph(int index) const;
  std::optional<int> GlyphFor(char32_t codePoint) const;
};

// Throws std::runtime_error when the bytes are not a whole PSF font.
PsfFont ParsePsf(std::span<const uint8_t> bytes);

}  // namespace host
