/*
 * Exercises the Screen writer, mainly through MainScreen, on a display the fixture has cleared to
 * blanks in attribute 07. Tests write at positions counted from 1 and read the cells back as text
 * and as hex attributes. The writing area is the state several of them turn on: while it is
 * active, positions count from its corner and writes are cut at its edges; suspended or reset,
 * they are absolute again. The last tests follow the heap an off-screen Screen takes and gives
 * back.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "app/startup.h"
#include "rt/heap.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/input/mouse_input.h"
#include "ui/screen/screen.h"

namespace {

using support::AttributesAre;
using support::Lines;
using support::Picture;
using support::PictureIs;
using support::SameCells;

class ScreenWriter : public ::testing::Test {
 protected:
  ScreenWriter() {
    StartUp();
    MainScreen.Clear(0x07, ' ');
  }
  support::Session s;
};

TEST_F(ScreenWriter, AttributeZeroKeepsTheAttributesOnTheScreen) {
  // Five cells get 1E and the text covers three, so the cells under it and those beside it must
  // both keep their colour.
  MainScreen.SetAttributes(1, 1, 5, 1, 0x1E);
  MainScreen.WriteAt(1, 1, 0, "abc");
  EXPECT_TRUE(PictureIs(s.pc, 1, 1, 5, 1, "abc  \n"));
  EXPECT_TRUE(AttributesAre(s.pc, 1, 1, 5, 1, "1E1E1E1E1E\n"));
}

TEST_F(ScreenWriter, TheWritingAreaMakesPositionsRelativeAndClipsWrites) {
  MainScreen.SetWritingArea(20, 5, 60, 15);
  // Column 35 of an area starting at column 20 is column 54, which leaves 7 cells up to 60: A to
  // G. The attribute 31 reads as 1F in hex.
  MainScreen.WriteAt(35, 1, 31, "ABCDEFGHIJKLMNOPQRST");
  EXPECT_TRUE(PictureIs(s.pc, 53, 5, 61, 5, " ABCDEFG \n"));
  EXPECT_TRUE(AttributesAre(s.pc, 54, 5, 54, 5, "1F\n"));
  const pc::Frame before = s.pc.MakeFrame();
  MainScreen.WriteAt(1, 12, 31, "x");  // row 16 lies below the area
  MainScreen.WriteAt(45, 1, 31, "x");  // cut to no characters
  EXPECT_TRUE(SameCells(before, s.pc.MakeFrame()));
  MainScreen.SetAttributes(40, 1, 45, 1, 0x70);  // runs from column 59 to the area's edge
  EXPECT_TRUE(AttributesAre(s.pc, 58, 5, 61, 5, "1F707007\n"));
}

TEST_F(ScreenWriter, WithoutAnAreaTextRunsOnToTheNextRow) {
  MainScreen.WriteAt(75, 3, 0x07, "0123456789");
  EXPECT_TRUE(PictureIs(s.pc, 75, 3, 80, 3, "012345\n"));
  EXPECT_TRUE(PictureIs(s.pc, 1, 4, 5, 4, "6789 \n"));
}

TEST_F(ScreenWriter, NothingLandsPastTheLastCell) {
  // Running on ends here: (80, 25) is the last cell, so d, e and f are dropped.
  MainScreen.WriteAt(78, 25, 0x07, "abcdef");
  EXPECT_TRUE(PictureIs(s.pc, 78, 25, 80, 25, "abc\n"));
}

// Each way of placing a text on row 2 of a cleared screen, and the column the text starts in.
TEST_F(ScreenWriter, CentredBetweenAndRightPlaceTexts) {
  using Write = std::function<void(const std::string&)>;
  const Write centred = [](const std::string& text) { MainScreen.WriteCentred(2, 0x07, text); };
  const Write between = [](const std::string& text) { MainScreen.WriteBetween(1, 80, 2, 0x07, text); };
  const auto right = [](int column) {
    return [column](const std::string& text) { MainScreen.WriteRight(static_cast<uint8_t>(column), 2, 0x07, text); };
  };
  const auto stars = [](int n) { return std::string(static_cast<size_t>(n), '*'); };
  // WriteCentred starts at (80 - length) / 2, but not before column 1: 21 stars give 29, 79 give 0
  // and so 1. WriteBetween counts from its left column: 1 + (80 - 31) / 2 is 25, one further than
  // centring. WriteRight ends the text at its column, so "abc" ending at 40 starts at 38, and a
  // text too long for that starts at 1.
  const struct {
    const char* name;
    Write write;
    std::string text;
    int start;
  } cases[] = {
      {"centred", centred, stars(20), 30},   {"centred", centred, stars(21), 29},
      {"centred", centred, stars(79), 1},    {"centred", centred, stars(80), 1},
      {"centred", centred, stars(85), 1},    {"between", between, stars(31), 25},
      {"between", between, stars(80), 1},    {"right of 5", right(5), "0123456789", 1},
      {"right of 40", right(40), "abc", 38},
  };
  for (const auto& c : cases) {
    MainScreen.Clear(0x07, ' ');
    c.write(c.text);
    const std::string row = std::string(static_cast<size_t>(c.start - 1), ' ') + c.text + std::string(80, ' ');
    EXPECT_TRUE(PictureIs(s.pc, 1, 2, 80, 2, row.substr(0, 80) + "\n")) << c.name << ", " << c.text.size();
  }
}

TEST_F(ScreenWriter, CentringUsesTheWritingAreasWidth) {
  MainScreen.SetWritingArea(21, 1, 60, 25);  // 40 wide
  MainScreen.WriteCentred(1, 0x07, "abcd");
  // (40 - 4) / 2 is 18 in the area, column 38 on the display and index 37 in the string.
  EXPECT_EQ(Picture(s.pc, 1, 1, 80, 1).find('a'), 20u + 17u);
}

TEST_F(ScreenWriter, HighlightMarksSwitchTheAttribute) {
  const struct {
    std::string text;
    std::string picture;
    std::string attributes;
  } cases[] = {
      {"~", "....\n", "07070707\n"},
      {"a~b", "ab..\n", "1F4E0707\n"},
      {"  ~O~K  ", "  OK  \n", "1F1F4E1F1F1F\n"},
      {"plain", "plain\n", "1F1F1F1F1F\n"},
  };
  for (const auto& c : cases) {
    // Cleared to character 0, which the picture shows as a dot, so an untouched cell differs from
    // a written space.
    MainScreen.Clear(0x07, 0);
    // The first attribute is for text after a mark, the second for the rest. Each mark flips
    // between them and takes no cell; without a second mark the first attribute holds to the end,
    // as in a~b.
    MainScreen.WriteHighlighted(1, 1, 0x4E, 0x1F, c.text);
    const int width = static_cast<int>(c.picture.size()) - 1;
    EXPECT_TRUE(PictureIs(s.pc, 1, 1, width, 1, c.picture)) << c.text;
    EXPECT_TRUE(AttributesAre(s.pc, 1, 1, width, 1, c.attributes)) << c.text;
  }
}

TEST_F(ScreenWriter, VerticalTextStopsAtTheLastRow) {
  MainScreen.WriteVertical(3, 23, 0x07, "abcdef");
  EXPECT_TRUE(PictureIs(s.pc, 3, 22, 3, 25, Lines({" ", "a", "b", "c"})));
}

TEST_F(ScreenWriter, FillsAndClear) {
  MainScreen.FillArea(2, 2, 4, 3, 0x4F, '#');
  EXPECT_TRUE(PictureIs(s.pc, 1, 1, 5, 4, Lines({"     ", " ### ", " ### ", "     "})));
  EXPECT_TRUE(AttributesAre(s.pc, 1, 2, 5, 2, "074F4F4F07\n"));
  MainScreen.Clear(114, static_cast<char>(177));
  EXPECT_EQ(s.pc.MakeFrame().Char(79, 24), 177);
  EXPECT_EQ(s.pc.MakeFrame().Attr(0, 0), 114);
}

TEST_F(ScreenWriter, TheConsoleWindowFollowsTheWritingArea) {
  MainScreen.SetWritingArea(10, 5, 30, 9);
  EXPECT_TRUE(MainScreen.WritingAreaActive());
  EXPECT_EQ(s.pc.GetConsole().WindowLeft(), 10);
  EXPECT_EQ(s.pc.GetConsole().WindowBottom(), 9);
  // (4, 2) in the area is (13, 6) on the display; Video counts from 0 and reports (12, 5).
  MainScreen.MoveCursor(4, 2);
  EXPECT_EQ(s.pc.Video().CursorColumn(), 12);
  EXPECT_EQ(s.pc.Video().CursorRow(), 5);
  // Answers whether there was an area to suspend; after the reset below it is false.
  EXPECT_TRUE(MainScreen.SuspendWritingArea());
  EXPECT_FALSE(MainScreen.WritingAreaActive());
  EXPECT_EQ(s.pc.GetConsole().WindowRight(), 80);
  MainScreen.WriteAt(1, 1, 0x07, "top");  // absolute while suspended
  EXPECT_TRUE(PictureIs(s.pc, 1, 1, 3, 1, "top\n"));
  MainScreen.ResumeWritingArea();
  EXPECT_EQ(MainScreen.CursorColumn(), 4);
  EXPECT_EQ(MainScreen.CursorRow(), 2);
  MainScreen.ResetWritingArea();
  uint8_t l, t, r, b;
  MainScreen.GetWritingArea(l, t, r, b);
  EXPECT_EQ((std::array<int, 4>{l, t, r, b}), (std::array<int, 4>{1, 1, 80, 25}));
  EXPECT_FALSE(MainScreen.SuspendWritingArea());
}

TEST_F(ScreenWriter, ARectangleOffTheDisplayStillBecomesTheWritingArea) {
  MainScreen.SetWritingArea(70, 20, 90, 30);
  EXPECT_TRUE(MainScreen.WritingAreaActive());
  // The console's window stays the full display although the Screen reports an active area, so the
  // two need not agree.
  EXPECT_EQ(s.pc.GetConsole().WindowRight(), 80);
  EXPECT_EQ(s.pc.GetConsole().WindowTop(), 1);
}

TEST_F(ScreenWriter, ThePointerIsTakenOutOfTheWayOfATextThatCoversIt) {
  s.pc.MouseMoveTo(4 * 8, 0);  // column 5, row 1
  MouseInput.Show();
  // The text covers the pointer in column 5. If the cell kept for the pointer were not renewed,
  // Hide would put the old blank over the e.
  MainScreen.WriteAt(1, 1, 0x1F, "abcdefgh");
  MouseInput.Hide();
  EXPECT_TRUE(PictureIs(s.pc, 1, 1, 8, 1, "abcdefgh\n"));
  EXPECT_TRUE(AttributesAre(s.pc, 1, 1, 8, 1, "1F1F1F1F1F1F1F1F\n"));
}

TEST_F(ScreenWriter, AnOffScreenScreenIsCreatedClearedAndReleased) {
  const uint32_t before = rt::MaxAvail();
  Screen off;
  off.Init();
  off.Create(80, 25, 2);
  EXPECT_EQ(rt::MaxAvail(), before - 4000);
  EXPECT_EQ(off.Buffer()[0], ' ');
  EXPECT_EQ(off.Buffer()[1], 2);
  EXPECT_EQ(off.CursorStart(), 5);  // off-screen cells count as 8 lines
  // The z would go to row 26, byte 4000, the first one behind the buffer.
  off.WriteVertical(1, 24, 0x0A, "xyz");
  EXPECT_EQ(off.Buffer()[(23 * 80) * 2], 'x');
  EXPECT_EQ(off.Buffer()[(24 * 80) * 2], 'y');
  off.Done(false);
  EXPECT_EQ(rt::MaxAvail(), before);
}

TEST(ScreenError, TooLittleMemoryForAScreenEndsTheProgramWithItsLine) {
  pc::MachineConfig config;
  // One byte less than 80 by 25 cells of 2 bytes need.
  config.heapBytes = 3999;
  support::Session s(config);
  const auto result = s.Run([] {
    StartUp();
    Screen off;
    off.Init();
    off.Create(80, 25, 2);
  });
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(s.host.Output(), "zizOVUV error: Not enough memory to initialize screen\r\n");
}

}  // namespace
