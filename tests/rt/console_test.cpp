/*
 * Checks the text console through the run-time calls and reads the outcome from its attribute and
 * window, the screen picture and the output the host collected. The console is started before it
 * is used. Window coordinates count from 1, the video side's cursor from 0. Programs that may be
 * broken off run inside s.Run, whose result tells an ended program from one that returned.
 */
#include <gtest/gtest.h>

#include "rt/console.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"

namespace {

using support::AttributesAre;
using support::Lines;
using support::PictureIs;

TEST(Console, ColoursFollowTheRunTimesBitRules) {
  support::Session s;
  s.pc.GetConsole().Start();
  s.pc.GetConsole().SetTextAttr(0x07);
  rt::TextColor(14);
  EXPECT_EQ(s.pc.GetConsole().TextAttr(), 0x0E);
  rt::TextBackground(1);
  EXPECT_EQ(s.pc.GetConsole().TextAttr(), 0x1E);
  // 14 + 16 = 0x1E: the 16 becomes the blink bit 0x80, so the attribute goes from 0x1E to 0x9E.
  rt::TextColor(14 + 16);
  EXPECT_EQ(s.pc.GetConsole().TextAttr(), 0x9E);
  // Only three bits of a background count: 9 & 7 = 1, and the blink bit stays.
  rt::TextBackground(9);
  EXPECT_EQ(s.pc.GetConsole().TextAttr(), 0x9E);
}

TEST(Console, AWindowOffTheDisplayIsIgnoredAndAGoodOneHomesTheCursor) {
  support::Session s;
  s.pc.GetConsole().Start();
  rt::Window(10, 5, 20, 8);
  EXPECT_EQ(s.pc.Video().CursorColumn(), 9);
  EXPECT_EQ(s.pc.Video().CursorRow(), 4);
  // In turn: left of the screen, right edge before the left, a column too many, a row too many.
  for (auto [x1, y1, x2, y2] : {std::array{0, 1, 10, 10}, {5, 5, 4, 9}, {1, 1, 81, 25}, {1, 1, 80, 26}}) {
    rt::Window(x1, y1, x2, y2);
    EXPECT_EQ(s.pc.GetConsole().WindowLeft(), 10);
    EXPECT_EQ(s.pc.GetConsole().WindowBottom(), 8);
  }
  rt::GotoXY(12, 1);  // outside: ignored
  EXPECT_EQ(rt::WhereX(), 1);
}

TEST(Console, WritingWrapsInsideTheWindowAndScrollsIt) {
  support::Session s;
  s.pc.GetConsole().Start();
  rt::TextColor(7);
  rt::TextBackground(0);
  rt::Window(3, 2, 6, 3);
  rt::TextBackground(1);
  rt::ClrScr();
  s.pc.GetConsole().Write("abcdef");
  EXPECT_TRUE(PictureIs(s.pc, 2, 1, 7, 3, Lines({"      ", " abcd ", " ef   "})));
  s.pc.GetConsole().Write("ghij");  // filling the last cell scrolls the window at once
  EXPECT_TRUE(PictureIs(s.pc, 2, 1, 7, 3, Lines({"      ", " efgh ", " ij   "})));
  EXPECT_TRUE(AttributesAre(s.pc, 3, 3, 6, 3, "17171717\n"));
  // The backspace steps onto the j and k replaces it; the line end on the last row then scrolls
  // "ik" up.
  rt::WriteLn("\bk");
  EXPECT_TRUE(PictureIs(s.pc, 3, 2, 6, 3, Lines({"ik  ", "    "})));
  EXPECT_EQ(rt::WhereX(), 1);
  EXPECT_EQ(rt::WhereY(), 2);
}

TEST(Console, WrittenTextAlsoReachesStandardOutput) {
  support::Session s;
  s.pc.GetConsole().Start();
  rt::WriteLn("Loading...");
  EXPECT_EQ(s.host.Output(), "Loading...\r\n");
  EXPECT_TRUE(PictureIs(s.pc, 1, 1, 10, 1, "Loading...\n"));
}

TEST(Console, CtrlBreakEndsTheProgramOnlyWhileCheckingIsOn) {
  {
    support::Session s;
    s.pc.GetConsole().Start();
    s.host.Key(10, pc::BiosKey{0x0000, pc::shift::kCtrl});
    const auto result = s.Run([] {
      while (!rt::KeyPressed()) {
      }
    });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 255);
  }
  support::Session s;
  s.pc.GetConsole().Start();
  rt::SetCheckBreak(false);
  s.host.Key(10, pc::BiosKey{0x0000, pc::shift::kCtrl});
  const auto result = s.Run([] {
    while (!rt::KeyPressed()) {
    }
    rt::ReadKey();
  });
  // The break was read as an ordinary key and the program returned by itself.
  EXPECT_FALSE(result.ended);
}

}  // namespace
