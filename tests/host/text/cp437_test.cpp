/*
 * Checks the code page 437 mapping in both directions: runs of codes are turned into UTF-8 and
 * compared with literal glyphs, then each nonzero code goes to Unicode and back.
 */
#include "host/text/cp437.h"

#include <gtest/gtest.h>

#include <string>

namespace host {
namespace {

// Both ends are included. The counter is an int because a uint8_t would wrap from 255 to 0 and
// never pass a last code of 0xFF.
std::string Utf8Of(int first, int last) {
  std::string text;
  for (int code = first; code <= last; ++code) text += Cp437ToUtf8(static_cast<uint8_t>(code));
  return text;
}

TEST(Cp437, ControlCodesShowTheirGlyphsAndZeroIsASpace) {
  EXPECT_EQ(Utf8Of(0x00, 0x1F), " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼");
  EXPECT_EQ(Cp437ToUtf8(0x7F), "⌂");
}

TEST(Cp437, PrintableAsciiIsItself) {
  for (int code = 0x20; code < 0x7F; ++code) {
    EXPECT_EQ(Cp437ToUtf8(static_cast<uint8_t>(code)), std::string(1, static_cast<char>(code))) << code;
  }
}

// Written as glyphs here and as code points in the table, so a slip in either shows.
TEST(Cp437, UpperHalfMatchesTheCodePage) {
  EXPECT_EQ(Utf8Of(0x80, 0xAF), "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»");
  EXPECT_EQ(Utf8Of(0xB0, 0xDF), "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀");
  EXPECT_EQ(Utf8Of(0xE0, 0xFF), "αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");
}

TEST(Cp437, EveryCodeButZeroRoundTrips) {
  for (int code = 1; code < 256; ++code) {
    const auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<uint8_t>(code)));
    ASSERT_TRUE(back.has_value()) << code;
    EXPECT_EQ(*back, code);
  }
  // Codes 0x00 and 0x20 both show a space, so the way back can name only one of them, 0x20. That
  // is why the loop starts at 1.
  EXPECT_EQ(UnicodeToCp437(U' '), 0x20);
}

TEST(Cp437, CharactersOutsideTheCodePageHaveNoCode) {
  for (char32_t c : {U'\0', U'\u00C0', U'\u20AC', U'\u00E3', U'\U0001F600'}) {
    EXPECT_FALSE(UnicodeToCp437(c).has_value()) << static_cast<uint32_t>(c);
  }
}

}  // namespace
}  // namespace host
