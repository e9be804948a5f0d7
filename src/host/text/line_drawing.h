#pragma once
// The screen for a terminal that shows no UTF-8: the frames and lines in the terminal's own
// line-drawing set (DEC special graphics, selected by ESC ( 0 and left by ESC ( B), which every
// terminal since the VT100 has, and the nearest ASCII for the rest of code page 437.
#include <cstdint>
#include <string>

namespace host {

// The terminal's sets selected: its ASCII, its line-drawing set.
inline constexpr const char* kSelectAscii = "\x1b(B";
inline constexpr const char* kSelectLineDrawing = "\x1b(0";

enum class Charset : uint8_t {
  kUtf8,         // code page 437's own glyphs, as UTF-8
  kLineDrawing,  // ASCII and the line-drawing set
};

struct FallbackGlyph {
  char byte;         // printable ASCII
  bool lineDrawing;  // shown from the line-drawing set
};

// A double line is drawn single, a shade or a block as the nearest the set or ASCII has, an
// accented letter as its letter.
FallbackGlyph FallbackGlyphOf(uint8_t code);

// What a terminal shows for the fallback glyph of the code, as Unicode (the line-drawing set's
// characters as their own code points).
char32_t ShownFallbackGlyph(uint8_t code);

// Writes cells' characters in a character set, keeping track of which set the terminal has
// selected, so that it is switched only where a run of line-drawing characters begins or ends.
class GlyphWriter {
 public:
  explicit GlyphWriter(Charset charset = Charset::kUtf8) : charset_(charset) {}

  void Append(std::string& out, uint8_t code);
  // Back to ASCII, for text that is not cells (a notice, the shell's prompt).
  void Finish(std::string& out);

  bool operator==(const GlyphWriter&) const = default;

 private:
  Charset charset_;
  bool lineSet_ = false;
};

}  // namespace host
