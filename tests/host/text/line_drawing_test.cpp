#include "host/text/line_drawing.h"

#include <gtest/gtest.h>

#include <string>

#include "host/text/cp437.h"

namespace {

using host::Charset;
using host::GlyphWriter;

// Each code is one printable ASCII byte, shown from the line-drawing set or as itself; what a
// terminal shows for it is a glyph, never nothing.
TEST(LineDrawing, EveryCodeHasAGlyphOfOneAsciiByte) {
  for (int code = 0; code < 256; ++code) {
    const host::FallbackGlyph glyph = host::FallbackGlyphOf(static_cast<uint8_t>(code));
    EXPECT_TRUE(glyph.byte >= 0x20 && glyph.byte < 0x7F) << code;
    EXPECT_NE(host::ShownFallbackGlyph(static_cast<uint8_t>(code)), 0u) << code;
    if (code >= 0x20 && code < 0x7F) {
      EXPECT_EQ(host::ShownFallbackGlyph(static_cast<uint8_t>(code)), char32_t(code));
    }
  }
}

// Frames single and double, shades, blocks, arrows and letters as the terminal will show them.
TEST(LineDrawing, TheNearestGlyphTheSetOrAsciiHas) {
  const struct {
    uint8_t code;
    char32_t shown;
  } cases[] = {
      {0xDA, U'┌'}, {0xC9, U'┌'}, {0xBF, U'┐'}, {0xBB, U'┐'}, {0xC0, U'└'}, {0xC8, U'└'}, {0xD9, U'┘'},
      {0xBC, U'┘'}, {0xC4, U'─'}, {0xCD, U'─'}, {0xB3, U'│'}, {0xBA, U'│'}, {0xC3, U'├'}, {0xCC, U'├'},
      {0xB4, U'┤'}, {0xB9, U'┤'}, {0xC2, U'┬'}, {0xCB, U'┬'}, {0xC1, U'┴'}, {0xCA, U'┴'}, {0xC5, U'┼'},
      {0xCE, U'┼'}, {0xD8, U'┼'}, {0xB1, U'▒'}, {0xB0, U':'}, {0xB2, U'#'}, {0xDB, U'#'}, {0xDD, U'|'},
      {0xDE, U'|'}, {0x10, U'>'}, {0x11, U'<'}, {0x18, U'^'}, {0x19, U'v'}, {0x82, U'e'}, {0x9A, U'U'},
      {0x9C, U'£'}, {0xF8, U'°'}, {0xF1, U'±'}, {0xE3, U'π'}, {0xFA, U'·'}, {0x00, U' '}, {0xFF, U' '},
  };
  for (const auto& [code, shown] : cases) EXPECT_EQ(host::ShownFallbackGlyph(code), shown) << int(code);
}

// The set is selected where a run of its characters begins and left where it ends, once each;
// the writer knows across calls which one the terminal has.
TEST(LineDrawing, TheSetIsSwitchedOnlyAtTheEndsOfARun) {
  GlyphWriter writer(Charset::kLineDrawing);
  std::string out;
  for (const int code : {0xDA, 0xC4, 0xBF, 0x61, 0x62, 0xB3}) writer.Append(out, static_cast<uint8_t>(code));
  EXPECT_EQ(out, "\x1b(0lqk\x1b(Bab\x1b(0x");
  out.clear();
  writer.Append(out, 0xC4);
  writer.Finish(out);
  writer.Finish(out);
  EXPECT_EQ(out, "q\x1b(B");

  GlyphWriter utf8;
  out.clear();
  for (const int code : {0xDA, 0x61, 0xB1}) utf8.Append(out, static_cast<uint8_t>(code));
  utf8.Finish(out);
  EXPECT_EQ(out, std::string(host::Cp437ToUtf8(0xDA)) + "a" + std::string(host::Cp437ToUtf8(0xB1)));
}

}  // namespace
