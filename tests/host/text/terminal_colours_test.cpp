/*
 * Checks the path from a PC text attribute to the colours a terminal is told to show. An attribute
 * byte is resolved through the frame's palette and DAC to RGB, the RGB is matched to an entry the
 * terminal's colour depth offers, and that entry is written out as SGR parameters. The tests take
 * these stages one at a time. Those that need a frame start from a fresh VgaFrame and change its
 * fields in place, so the order of the steps inside a test matters.
 */
#include "host/text/terminal_colours.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>

#include "host/text/sgr.h"
#include "support/vga_frame.h"

namespace host {
namespace {

using support::VgaFrame;

TEST(Colours, DacValuesScaleToTheFullByteRange) {
  EXPECT_EQ(ScaleDacValue(0x00), 0);
  EXPECT_EQ(ScaleDacValue(0x15), 85);
  EXPECT_EQ(ScaleDacValue(0x2A), 170);
  EXPECT_EQ(ScaleDacValue(0x3F), 255);
  // Strictly rising, so no two of the 64 DAC levels merge into one byte value.
  for (uint8_t v = 1; v < 64; ++v) EXPECT_GT(ScaleDacValue(v), ScaleDacValue(v - 1)) << int{v};
}

TEST(Colours, AttributeGoesThroughPaletteAndDac) {
  pc::Frame frame = VgaFrame();
  const CellLook yellowOnBlue = LookOfAttribute(frame, 0x1E);
  EXPECT_EQ(yellowOnBlue.foreground, (Rgb{255, 255, 85}));
  EXPECT_EQ(yellowOnBlue.background, (Rgb{0, 0, 170}));
  EXPECT_EQ(LookOfAttribute(frame, 0x06).foreground, (Rgb{170, 85, 0}));  // brown, through DAC 14h

  // Palette entry 1 now points at DAC register 3Fh, so background 1 turns white with no DAC value
  // changed.
  frame.attributePalette[1] = 0x3F;
  EXPECT_EQ(LookOfAttribute(frame, 0x1E).background, (Rgb{255, 255, 255}));
  // Colour 14 reaches register 3Eh through the palette. The results are rounded to nearest: 10h is
  // 16 * 255 / 63 = 64.8, giving 65, and 30h is 194.3, giving 194.
  support::SetDac(frame, 0x3E, 0x10, 0x20, 0x30);
  EXPECT_EQ(LookOfAttribute(frame, 0x0E).foreground, (Rgb{65, 130, 194}));
}

TEST(Colours, BitSevenBlinksOrBrightensTheBackground) {
  pc::Frame frame = VgaFrame();
  const CellLook blinking = LookOfAttribute(frame, 0x9E);
  EXPECT_TRUE(blinking.blink);
  EXPECT_EQ(blinking.background, (Rgb{0, 0, 170}));

  // With blinking off, bit 7 joins the background number: 9Eh gives background 9, light blue,
  // instead of 1.
  frame.blinkEnabled = false;
  const CellLook bright = LookOfAttribute(frame, 0x9E);
  EXPECT_FALSE(bright.blink);
  EXPECT_EQ(bright.background, (Rgb{85, 85, 255}));
}

TEST(Colours, MonochromeFollowsTheAdapterRules) {
  constexpr Rgb kBlack{0, 0, 0}, kGrey{170, 170, 170}, kWhite{255, 255, 255};
  struct Case {
    uint8_t attribute;
    bool blinkEnabled;
    CellLook look;
  };
  // The last three flags are bold, underline and blink. Only 01h and 09h here are underlined; 17h
  // has the same low bits but shows as plain grey, and 80h and 88h stay blank without blinking.
  const Case cases[] = {
      {0x00, true, {kBlack, kBlack, false, false, false}},  {0x08, true, {kBlack, kBlack, false, false, false}},
      {0x80, true, {kBlack, kBlack, false, false, false}},  {0x88, true, {kBlack, kBlack, false, false, false}},
      {0x07, true, {kGrey, kBlack, false, false, false}},   {0x0F, true, {kWhite, kBlack, true, false, false}},
      {0x01, true, {kGrey, kBlack, false, true, false}},    {0x09, true, {kWhite, kBlack, true, true, false}},
      {0x17, true, {kGrey, kBlack, false, false, false}},   {0x87, true, {kGrey, kBlack, false, false, true}},
      {0x70, true, {kBlack, kGrey, false, false, false}},   {0xF0, true, {kBlack, kGrey, false, false, true}},
      {0xF0, false, {kBlack, kWhite, false, false, false}},
  };
  pc::Frame frame = VgaFrame();
  frame.monochrome = true;
  frame.dac.fill(0);  // an adapter without a DAC: the levels are its own
  for (const Case& c : cases) {
    frame.blinkEnabled = c.blinkEnabled;
    EXPECT_EQ(LookOfAttribute(frame, c.attribute), c.look) << std::hex << int{c.attribute};
  }
}

TEST(Colours, DepthComesFromTheEnvironment) {
  EXPECT_EQ(ChooseColourDepth("truecolor", "xterm"), ColourDepth::kTrueColour);
  EXPECT_EQ(ChooseColourDepth("24bit", "screen"), ColourDepth::kTrueColour);
  EXPECT_EQ(ChooseColourDepth("", "xterm-256color"), ColourDepth::kIndexed256);
  // An unrecognised first value does not settle the depth; the terminal's name still decides.
  EXPECT_EQ(ChooseColourDepth("yes", "tmux-256color"), ColourDepth::kIndexed256);
  EXPECT_EQ(ChooseColourDepth("", "xterm"), ColourDepth::kAnsi16);
  EXPECT_EQ(ChooseColourDepth("", ""), ColourDepth::kAnsi16);
}

TEST(Colours, Indexed256PicksExactEntriesAndNeverTheThemedSixteen) {
  // The cube's levels are 0, 95, 135, 175, 215 and 255, so this colour sits at steps 1, 2, 3:
  // entry 67.
  EXPECT_EQ(NearestIndexed256({95, 135, 175}), 16 + 36 * 1 + 6 * 2 + 3);
  // The grey ramp runs from 8 in steps of 10: 8 + 10 * 23 = 238 is entry 232 + 23.
  EXPECT_EQ(NearestIndexed256({238, 238, 238}), 255);
  EXPECT_EQ(NearestIndexed256({8, 8, 8}), 232);
  EXPECT_EQ(NearestIndexed256({255, 255, 255}), 231);
  // The PC's 16 colours stay 16 different entries, each close to its colour.
  pc::Frame frame = VgaFrame();
  std::set<uint8_t> chosen;
  for (uint8_t colour = 0; colour < 16; ++colour) {
    const Rgb pc = DacColour(frame, frame.attributePalette[colour]);
    const uint8_t index = NearestIndexed256(pc);
    EXPECT_GE(index, 16);
    const Rgb shown = Indexed256Colour(index);
    // The distance is summed over the channels: brown (170, 85, 0) against (175, 95, 0) is 5 + 10
    // + 0 = 15.
    EXPECT_LE(std::abs(shown.r - pc.r) + std::abs(shown.g - pc.g) + std::abs(shown.b - pc.b), 40) << int{colour};
    chosen.insert(index);
  }
  // The set drops duplicates, so 16 members mean that no two colours share an entry.
  EXPECT_EQ(chosen.size(), 16u);
}

// The expected numbers swap bits 0 and 2 and keep the bright bit: PC 3 (011) becomes 6 (110), and
// PC 9 becomes 12.
TEST(Colours, Ansi16MapsThePcColoursOntoTheirAnsiNames) {
  // PC colour order is blue-green-red; ANSI order is red-green-blue.
  const uint8_t expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  pc::Frame frame = VgaFrame();
  for (uint8_t colour = 0; colour < 16; ++colour) {
    EXPECT_EQ(NearestAnsi16(DacColour(frame, frame.attributePalette[colour])), expected[colour]) << int{colour};
  }
}

TEST(Colours, SgrParametersForEachDepth) {
  struct Case {
    TerminalColour colour;
    bool background;
    std::string parameters;
  };
  // Colours 0 to 7 count from 30 and 8 to 15 from 90, with 10 more for a background: 15 gives 90 +
  // 7 + 10 = 107.
  const Case cases[] = {
      {TerminalColour::Ansi(1), false, "31"},
      {TerminalColour::Ansi(9), false, "91"},
      {TerminalColour::Ansi(4), true, "44"},
      {TerminalColour::Ansi(15), true, "107"},
      {TerminalColour::Indexed(196), false, "38;5;196"},
      {TerminalColour::Indexed(19), true, "48;5;19"},
      {TerminalColour::Direct({0, 0, 170}), true, "48;2;0;0;170"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendColourParameters(out, c.colour, c.background);
    EXPECT_EQ(out, c.parameters);
  }
}

}  // namespace
}  // namespace host
