#include "host/vga/psf_font.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "host/text/cp437.h"
#include "host/vga/cp437_font.h"
#include "vga_font.h"

namespace {

using host::Cp437FontFromPsf;
using host::GlyphRows;
using host::ParsePsf;

// Glyphs stored in reverse code page order, so that only the Unicode table can put them right.
constexpr int StoredAt(int code) { return 255 - code; }

// Every row of glyph g differs from every row of every other glyph's same line.
uint8_t RowOf(int glyph, int line) { return static_cast<uint8_t>(glyph + line * 17); }

void AppendBitmaps(std::vector<uint8_t>& bytes, int height) {
  for (int glyph = 0; glyph < 256; ++glyph)
    for (int line = 0; line < height; ++line) bytes.push_back(RowOf(glyph, line));
}

void AppendUtf8(std::vector<uint8_t>& bytes, char32_t c) {
  if (c < 0x80) {
    bytes.push_back(static_cast<uint8_t>(c));
  } else if (c < 0x800) {
    bytes.push_back(static_cast<uint8_t>(0xC0 | c >> 6));
    bytes.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
  } else {
    bytes.push_back(static_cast<uint8_t>(0xE0 | c >> 12));
    bytes.push_back(static_cast<uint8_t>(0x80 | (c >> 6 & 0x3F)));
    bytes.push_back(static_cast<uint8_t>(0x80 | (c & 0x3F)));
  }
}

void AppendLe16(std::vector<uint8_t>& bytes, uint32_t v) {
  bytes.push_back(static_cast<uint8_t>(v));
  bytes.push_back(static_cast<uint8_t>(v >> 8));
}

void AppendLe32(std::vector<uint8_t>& bytes, uint32_t v) {
  AppendLe16(bytes, v & 0xFFFF);
  AppendLe16(bytes, v >> 16);
}

char32_t ShownBy(int glyph) { return host::Cp437ToUnicode(static_cast<uint8_t>(StoredAt(glyph))); }

// Glyph 0's entry ends with a sequence, A and a combining acute, which must not claim 'A'.
std::vector<uint8_t> Psf1(int height = 16, bool withTable = true) {
  const auto mode = static_cast<uint8_t>(withTable ? 0x02 : 0x00);
  std::vector<uint8_t> bytes = {0x36, 0x04, mode, static_cast<uint8_t>(height)};
  AppendBitmaps(bytes, height);
  if (!withTable) return bytes;
  for (int glyph = 0; glyph < 256; ++glyph) {
    AppendLe16(bytes, ShownBy(glyph));
    if (glyph == 0) AppendLe16(bytes, 0xFFFE), AppendLe16(bytes, 'A'), AppendLe16(bytes, 0x0301);
    AppendLe16(bytes, 0xFFFF);
  }
  return bytes;
}

std::vector<uint8_t> Psf2() {
  std::vector<uint8_t> bytes = {0x72, 0xB5, 0x4A, 0x86};
  for (uint32_t field : {0u, 32u, 1u, 256u, 16u, 16u, 8u}) AppendLe32(bytes, field);
  AppendBitmaps(bytes, 16);
  for (int glyph = 0; glyph < 256; ++glyph) {
    AppendUtf8(bytes, ShownBy(glyph));
    bytes.push_back(0xFF);
  }
  return bytes;
}

GlyphRows Stored(int glyph) {
  GlyphRows rows{};
  for (int line = 0; line < 16; ++line) rows[static_cast<size_t>(line)] = RowOf(glyph, line);
  return rows;
}

// Codes whose code points take one, two and three bytes of UTF-8, and a control code's picture.
TEST(PsfFont, GlyphsAreTakenByTheirCodePointsInBothVersions) {
  for (const auto& [version, bytes] : {std::pair{"PSF1", Psf1()}, std::pair{"PSF2", Psf2()}}) {
    SCOPED_TRACE(version);
    const auto font = Cp437FontFromPsf(ParsePsf(bytes));
    for (int code : {0x41, 0xFF, 0xC4, 0x01})
      EXPECT_EQ(font[static_cast<size_t>(code)], Stored(StoredAt(code))) << code;
  }
}

TEST(PsfFont, AFontWithoutATableIsTakenInCodePageOrder) {
  const auto font = Cp437FontFromPsf(ParsePsf(Psf1(16, false)));
  EXPECT_EQ(font['A'], Stored('A'));
}

TEST(PsfFont, FontsThatWillNotDoAreRefused) {
  std::vector<uint8_t> cut = Psf1();
  cut.resize(4 + 255 * 16);
  EXPECT_THROW(ParsePsf(cut), std::runtime_error);
  EXPECT_THROW(ParsePsf(std::vector<uint8_t>{'P', 'K', 3, 4}), std::runtime_error);
  EXPECT_THROW(Cp437FontFromPsf(ParsePsf(Psf1(14))), std::runtime_error);  // an EGA font

  auto withoutDoubleLine = ParsePsf(Psf1());
  withoutDoubleLine.glyphOf.erase(U'\u2550');  // code CDh
  EXPECT_THROW(Cp437FontFromPsf(withoutDoubleLine), std::runtime_error);
}

// The font the build took from the console font package.
TEST(PsfFont, TheBuiltInFontHasTheVgaGlyphs) {
  const GlyphRows a = {0x00, 0x00, 0x10, 0x38, 0x6C, 0xC6, 0xC6, 0xFE, 0xC6, 0xC6, 0xC6, 0xC6, 0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(screenshot::kVgaFont['A'], a);
  GlyphRows full;
  full.fill(0xFF);
  EXPECT_EQ(screenshot::kVgaFont[0xDB], full);
  EXPECT_EQ(screenshot::kVgaFont[0x20], GlyphRows{});
  EXPECT_EQ(screenshot::kVgaFont[0xC4][7], 0xFF);  // the single horizontal line, across the cell
}

}  // namespace
