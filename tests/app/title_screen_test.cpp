/*
 * Draws the title screen on the simulated PC and compares it with pictures built here: one string
 * for the glyphs, one with a letter for each cell's attribute. The rows of both must add up to 80
 * columns and 25 lines, as the full comparisons cover the whole screen. Each test makes its own
 * session and runs StartUp before TitleScreen, then looks at the cells, the cursor or the global
 * settings that TitleScreen leaves behind.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/startup.h"
#include "app/title_screen.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/frames/frames.h"
#include "ui/input/mouse_input.h"
#include "ui/look/input_colours.h"
#include "ui/look/look_defaults.h"

namespace {

using support::AttributeLetters;
using support::AttributeLettersAre;
using support::GlyphPictureIs;
using support::Lines;

// The letters stand for text attribute bytes, background times 16 plus foreground: 114 is 7 * 16 +
// 2, foreground 2 on background 7.
const std::map<uint8_t, char> kLegend = {{114, 'g'}, {112, 'b'}, {42, 'P'}, {116, 'r'}};

// Takes a string, not a char, because a glyph such as ▒ is several bytes in UTF-8, and
// std::string(80, c) can repeat only a single byte.
std::string Repeat(const std::string& glyph, size_t times) {
  std::string out;
  for (size_t i = 0; i < times; ++i) out += glyph;
  return out;
}

const std::vector<std::string> kLogo = {
    "██████  ██  █████   ██  ██  █████   ██████  █████   ██████  ██  ██  ██",
    "    ██  ██  ██  ██  ██  ██  ██  ██  ██  ██  ██  ██  ██      ██  ██  ██",
    "  ██    ██  ██  ██  ██  ██  █████   ██  ██  ██  ██  █████   ▐█▌▐█▌  ██",
    "██      ██  ██  ██  ██  ██  ██  ██  ██  ██  ██  ██  ██       ████   ██",
    "██████  ██  █████   ██████  ██  ██  ██████  █████   ██████    ██    ██",
};

std::string ExpectedPicture() {
  const std::string shade = Repeat("▒", 80), panelEdge = Repeat("▒", 2);
  std::vector<std::string> rows;
  // Each row must come to 80 glyphs: here 24 blanks, 31 for the title and 25 blanks.
  rows.push_back(std::string(24, ' ') + "Numora Lite - Megabloom Edition" + std::string(25, ' '));
  for (int row = 2; row <= 4; ++row) rows.push_back(shade);
  rows.push_back(panelEdge + std::string(76, ' ') + panelEdge);
  // Two edge cells, two blanks, 70 logo glyphs, four blanks and two edge cells make 80; the five
  // logo rows land on screen rows 6 to 10.
  for (const std::string& logo : kLogo) rows.push_back(panelEdge + "  " + logo + "    " + panelEdge);
  rows.push_back(panelEdge + std::string(76, ' ') + panelEdge);
  for (int row = 12; row <= 24; ++row) rows.push_back(shade);
  rows.push_back(" Numora Lite 1.0  │" + std::string(61, ' '));
  return Lines(rows);
}

std::string ExpectedAttributes() {
  std::vector<std::string> rows;
  rows.push_back(std::string(24, 'b') + std::string(31, 'r') + std::string(25, 'b'));
  for (int row = 2; row <= 4; ++row) rows.push_back(std::string(80, 'g'));
  for (int row = 5; row <= 11; ++row) rows.push_back("gg" + std::string(76, 'P') + "gg");
  for (int row = 12; row <= 24; ++row) rows.push_back(std::string(80, 'g'));
  rows.push_back("b" + std::string(15, 'r') + std::string(64, 'b'));
  return Lines(rows);
}

std::vector<int> Set(const ColourSet& c) { return {c.normalText, c.normalHotkey, c.focusedText, c.focusedHotkey}; }

TEST(TitleScreen, DrawsTheWholeScreenAndHidesTheCursor) {
  support::Session s;
  StartUp();
  // Both flags get the opposite of what is expected below, so the checks pass only if TitleScreen
  // itself sets them.
  MusicOn = false;
  QuitRequested = true;
  TitleScreen();
  EXPECT_TRUE(GlyphPictureIs(s.pc, 1, 1, 80, 25, ExpectedPicture()));
  EXPECT_TRUE(AttributeLettersAre(s.pc, 1, 1, 80, 25, kLegend, ExpectedAttributes()));
  EXPECT_TRUE(s.pc.MakeFrame().cursor.hidden);
  EXPECT_TRUE(MusicOn);
  EXPECT_FALSE(QuitRequested);
}

TEST(TitleScreen, SetsTheLookOfEveryLaterWindowMenuAndShadow) {
  // The same settings on a colour and on a monochrome display, except what it leaves alone.
  for (const pc::Adapter adapter : {pc::Adapter::VgaColour, pc::Adapter::Mda}) {
    pc::MachineConfig config;
    config.adapter = adapter;
    support::Session s(config);
    StartUp();
    TitleScreen();
    const bool colour = adapter == pc::Adapter::VgaColour;
    SCOPED_TRACE(colour ? "colour" : "monochrome");
    const TLookDefaults& l = LookDefaults;
    // One vector per group makes a failure print all its values; int is needed for the 354, which
    // no byte holds.
    EXPECT_EQ(
        (std::vector<int>{l.WindowBorder(), l.WindowBody(), l.WindowCaption(), l.WindowCloseBox(), l.WindowMoveKey()}),
        (std::vector<int>{25, 31, 26, 26, 354}));
    EXPECT_EQ((std::vector<int>{l.MenuBorder(), l.MenuCaption(), l.MenuCloseBox(), l.MenuHighlightedHotLetter(),
                                l.MenuHighlightedText(), l.MenuHotLetter(), l.MenuText(), l.MenuNotSelectable()}),
              (std::vector<int>{27, 31, 31, 112, 112, 27, 26, 24}));
    // The marks and the button colours are what differs by adapter; the other groups must give the
    // same numbers on both.
    EXPECT_EQ(l.MenuLeftMark(), colour ? 0 : 16);
    EXPECT_EQ(l.MenuRightMark(), colour ? 0 : 17);
    EXPECT_EQ(Set(InputColours.LabelColours()), (std::vector<int>{31, 31, 31, 31}));
    EXPECT_EQ(Set(InputColours.InactiveColours()), (std::vector<int>{112, 112, 112, 112}));
    EXPECT_EQ(Set(InputColours.ButtonColours()),
              colour ? (std::vector<int>{32, 46, 47, 46}) : (std::vector<int>{7, 15, 15, 15}));
    EXPECT_EQ((std::vector<int>{ShadowSettings.position, ShadowSettings.attribute, ShadowSettings.character,
                                ShadowSettings.width, ShadowSettings.depth}),
              (std::vector<int>{3, 8, ' ', 2, 1}));
  }
}

TEST(TitleScreen, AMonochromeDisplayGetsTheSameCells) {
  pc::MachineConfig config;
  config.adapter = pc::Adapter::Mda;
  support::Session s(config);
  StartUp();
  TitleScreen();
  EXPECT_TRUE(GlyphPictureIs(s.pc, 1, 1, 80, 1,
                             Lines({std::string(24, ' ') + "Numora Lite - Megabloom Edition" + std::string(25, ' ')})));
  EXPECT_TRUE(GlyphPictureIs(s.pc, 1, 8, 80, 8, Lines({"▒▒  " + kLogo[2] + "    ▒▒"})));
  EXPECT_TRUE(AttributeLettersAre(s.pc, 1, 8, 80, 8, kLegend, Lines({"gg" + std::string(76, 'P') + "gg"})));
  // Twenty columns take in the 19 glyphs up to the bar and one blank after it.
  EXPECT_TRUE(GlyphPictureIs(s.pc, 1, 25, 20, 25, " Numora Lite 1.0  │ \n"));
  EXPECT_TRUE(AttributeLettersAre(s.pc, 1, 25, 20, 25, kLegend, "b" + std::string(15, 'r') + "bbbb\n"));
  EXPECT_TRUE(s.pc.MakeFrame().cursor.hidden);
}

TEST(TitleScreen, TheMousePointerSurvivesTheDrawing) {
  support::Session s;
  const auto result = s.Run([] {
    StartUp();
    MouseInput.Show();
    TitleScreen();
  });
  ASSERT_FALSE(result.stalled);  // drawing waits for nothing
  EXPECT_EQ(s.pc.Now(), 0);
  // Row 13 is shaded and would read g, so anything else here means the pointer is still drawn over
  // the cell.
  EXPECT_NE(AttributeLetters(s.pc, 41, 13, 41, 13, kLegend), "g\n");  // the pointer, where it starts
  // The pointer alters the cell it covers, so it has to go before the full comparison, which then
  // also proves that the cell beneath came back as drawn.
  MouseInput.Hide();
  EXPECT_TRUE(GlyphPictureIs(s.pc, 1, 1, 80, 25, ExpectedPicture()));
  EXPECT_TRUE(AttributeLettersAre(s.pc, 1, 1, 80, 25, kLegend, ExpectedAttributes()));
}

}  // namespace
