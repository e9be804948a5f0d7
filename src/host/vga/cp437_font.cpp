/*
 * Copies the first 256 codes' glyphs out of a PSF font, going through its Unicode table when it
 * has one.
 */
#include "host/vga/cp437_font.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "host/text/cp437.h"

namespace host {

Cp437Font Cp437FontFromPsf(const PsfFont& font) {
  // More than 256 glyphs are accepted, as the table may point beyond the first 256. The size must
  // match exactly for the copy below to fit GlyphRows.
  if (font.width != 8 || font.height != kGlyphHeight || font.glyphCount < 256)
    throw std::runtime_error("the font is not 8x16 with 256 glyphs");
  Cp437Font glyphs{};
  for (int code = 0; code < 256; ++code) {
    int index = code;
    if (!font.glyphOf.empty()) {
      const char32_t codePoint = host::Cp437ToUnicode(static_cast<uint8_t>(code));
      const auto found = font.GlyphFor(codePoint);
      if (!found) throw std::runtime_error("the font has no glyph for code " + std::to_string(code));
      index = *found;
    }
    const auto rows = font.Glyph(index);
    std::copy(rows.begin(), rows.end(), glyphs[static_cast<size_t>(code)].begin());
  }
  return glyphs;
}

}  // namespace host
