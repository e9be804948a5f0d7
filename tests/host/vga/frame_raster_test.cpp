#include "host/vga/frame_raster.h"

#include <gtest/gtest.h>

#include "support/vga_frame.h"
#include "vga_font.h"

namespace {

using host::kCellHeight;
using host::kCellWidth;
using host::RasterFrame;
using host::Rgb;
using support::Put;
using support::VgaFrame;

constexpr host::Rgb kBlack{0, 0, 0}, kGrey{170, 170, 170}, kBlue{0, 0, 170}, kYellow{255, 255, 85};
constexpr host::Rgb kLightBlue{85, 85, 255};

// Every dot of every glyph lit, so that only the ninth column can differ.
host::Cp437Font SolidFont() {
  host::Cp437Font font;
  for (auto& glyph : font) glyph.fill(0xFF);
  return font;
}

host::Rgb Dot(const host::Image& image, int column, int row, int x, int y) {
  return image.At(column * kCellWidth + x, row * kCellHeight + y);
}

TEST(FrameRaster, CellsAreNineBySixteenAndOnlyLineCharactersFillTheNinthColumn) {
  pc::Frame frame = VgaFrame();
  Put(frame, 0, 0, "\xBF\xC0\xDF\xE0", 0x07);
  const auto image = RasterFrame(frame, SolidFont());
  EXPECT_EQ(image.width, 80 * 9);
  EXPECT_EQ(image.height, 25 * 16);
  for (int line = 0; line < kCellHeight; ++line) {
    EXPECT_EQ(Dot(image, 0, 0, 8, line), kBlack);
    EXPECT_EQ(Dot(image, 1, 0, 8, line), kGrey);
    EXPECT_EQ(Dot(image, 2, 0, 8, line), kGrey);
    EXPECT_EQ(Dot(image, 3, 0, 8, line), kBlack);
    EXPECT_EQ(Dot(image, 3, 0, 7, line), kGrey);
  }
}

TEST(FrameRaster, GlyphRowsShowInTheAttributesColours) {
  pc::Frame frame = VgaFrame();
  Put(frame, 5, 2, "A", 0x1E);
  const auto image = RasterFrame(frame, screenshot::kVgaFont);
  // Row 7 of 'A' is FEh: seven dots and a gap, then the ninth column's background.
  for (int x = 0; x < 7; ++x) EXPECT_EQ(Dot(image, 5, 2, x, 7), kYellow) << x;
  EXPECT_EQ(Dot(image, 5, 2, 7, 7), kBlue);
  EXPECT_EQ(Dot(image, 5, 2, 8, 7), kBlue);
  EXPECT_EQ(Dot(image, 5, 2, 3, 0), kBlue);  // the blank top rows
}

// Colour 1 through the attribute palette to a DAC register with 6-bit values.
TEST(FrameRaster, ColoursGoThroughTheAttributePaletteAndTheDac) {
  pc::Frame frame = VgaFrame();
  frame.attributePalette[1] = 0x20;
  support::SetDac(frame, 0x20, 63, 0, 21);
  Put(frame, 0, 0, " ", 0x10);
  EXPECT_EQ(Dot(RasterFrame(frame, SolidFont()), 0, 0, 8, 0), (host::Rgb{255, 0, 85}));
}

// Blinking text is lit in its on phase and background in its off phase; bit 7 is a bright
// background only with blinking off.
TEST(FrameRaster, BlinkingTextFollowsItsPhase) {
  pc::Frame frame = VgaFrame();
  Put(frame, 0, 0, "A", 0x9E);
  Put(frame, 1, 0, "A", 0x1E);
  EXPECT_EQ(Dot(RasterFrame(frame, screenshot::kVgaFont), 0, 0, 0, 7), kYellow);
  EXPECT_EQ(Dot(RasterFrame(frame, screenshot::kVgaFont), 0, 0, 8, 7), kBlue);
  const auto off = RasterFrame(frame, screenshot::kVgaFont, {.text = false, .cursor = true});
  EXPECT_EQ(Dot(off, 0, 0, 0, 7), kBlue);
  EXPECT_EQ(Dot(off, 1, 0, 0, 7), kYellow);  // steady text stays
  frame.blinkEnabled = false;
  EXPECT_EQ(Dot(RasterFrame(frame, screenshot::kVgaFont), 0, 0, 8, 7), kLightBlue);
}

TEST(FrameRaster, TheCursorIsItsScanLinesInTheCellsForegroundColour) {
  pc::Frame frame = VgaFrame();
  Put(frame, 2, 3, " ", 0x1E);
  frame.cursor = {.column = 2, .row = 3, .start = 13, .end = 14, .hidden = false};
  auto image = RasterFrame(frame, screenshot::kVgaFont);
  for (int x = 0; x < kCellWidth; ++x) {
    EXPECT_EQ(Dot(image, 2, 3, x, 12), kBlue);
    EXPECT_EQ(Dot(image, 2, 3, x, 13), kYellow);
    EXPECT_EQ(Dot(image, 2, 3, x, 14), kYellow);
    EXPECT_EQ(Dot(image, 2, 3, x, 15), kBlue);
  }
  EXPECT_EQ(Dot(RasterFrame(frame, screenshot::kVgaFont, {.text = true, .cursor = false}), 2, 3, 0, 13), kBlue);
  frame.cursor.hidden = true;
  EXPECT_EQ(Dot(RasterFrame(frame, screenshot::kVgaFont), 2, 3, 0, 13), kBlue);
  frame.cursor.hidden = false;
  frame.cursor.start = 15;  // below the end line: the VGA shows no cursor
  EXPECT_EQ(Dot(RasterFrame(frame, screenshot::kVgaFont), 2, 3, 0, 13), kBlue);
}

}  // namespace
