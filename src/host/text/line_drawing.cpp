#include "host/text/line_drawing.h"

#include <array>
#include <string_view>

#include "host/text/cp437.h"

namespace host {
namespace {

// One character a code: from the line-drawing set where the row of `kInSet` says so, else ASCII.
// Laid out as the code page's rows are. The set has no solid block: blocks are ASCII; nor do
// terminals agree on its less-or-equal and greater-or-equal.
// clang-format off
constexpr std::string_view kControls =
    " oov`+^*#o#o+dd*"    // 00h
    "><|!PS_|^v><L-^v";   // 10h
constexpr std::string_view kHighHalf =
    "CueaaaaceeeiiiAA"    // 80h
    "EaAooouuyOUc}YPf"    // 90h
    "aiounNao?--%%!<>"    // A0h
    ":a#xuuukkuxkjjjk"    // B0h
    "mvwtqnttmlvwtqnv"    // C0h
    "vwwmmllnnjl#_||\""   // D0h
    "aBG{EsutOOOd8oen"    // E0h
    "=g><()/~f~~vn2# ";   // F0h
// Which of them come from the line-drawing set.
constexpr std::string_view kInSet =
    "----x-----------"    // 00h
    "----------------"    // 10h
    "----------------"    // 80h
    "------------x---"    // 90h
    "----------------"    // A0h
    "-x-xxxxxxxxxxxxx"    // B0h
    "xxxxxxxxxxxxxxxx"    // C0h
    "xxxxxxxxxxx-----"    // D0h
    "---x------------"    // E0h
    "-x------xxx-----";   // F0h
// clang-format on
static_assert(kControls.size() == 32 && kHighHalf.size() == 128 && kInSet.size() == 160);

// The line-drawing set's characters, from 60h, as Unicode; 0 where the set draws no glyph.
constexpr std::array<char32_t, 31> kSetGlyphs = {
    U'\u25C6', U'\u2592', 0,         0,         0,         0,         U'\u00B0', U'\u00B1',
    0,         0,         U'\u2518', U'\u2510', U'\u250C', U'\u2514', U'\u253C', 0,
    0,         U'\u2500', 0,         0,         U'\u251C', U'\u2524', U'\u2534', U'\u252C',
    U'\u2502', U'\u2264', U'\u2265', U'\u03C0', 0,         U'\u00A3', U'\u00B7',
};

}  // namespace

FallbackGlyph FallbackGlyphOf(uint8_t code) {
  if (code >= 0x20 && code < 0x7F) return {static_cast<char>(code), false};
  if (code == 0x7F) return {'^', false};
  const size_t row = code < 0x20 ? code : code - 0x80 + 0x20;
  const char byte = code < 0x20 ? kControls[code] : kHighHalf[code - 0x80];
  return {byte, kInSet[row] == 'x'};
}

char32_t ShownFallbackGlyph(uint8_t code) {
  const FallbackGlyph glyph = FallbackGlyphOf(code);
  if (!glyph.lineDrawing) return static_cast<unsigned char>(glyph.byte);
  return kSetGlyphs[static_cast<size_t>(glyph.byte - 0x60)];
}

void GlyphWriter::Append(std::string& out, uint8_t code) {
  if (charset_ == Charset::kUtf8) {
    out += Cp437ToUtf8(code);
    return;
  }
  const FallbackGlyph glyph = FallbackGlyphOf(code);
  if (glyph.lineDrawing != lineSet_) out += glyph.lineDrawing ? kSelectLineDrawing : kSelectAscii;
  lineSet_ = glyph.lineDrawing;
  out += glyph.byte;
}

void GlyphWriter::Finish(std::string& out) {
  if (lineSet_) out += kSelectAscii;
  lineSet_ = false;
}

}  // namespace host
