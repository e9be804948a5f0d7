/*
 * Runs the program's start and farewell in a test session, then turns the resulting frame into the
 * text left on the terminal, once with colour sequences and once plain. A second test picks the
 * last line out of raw output.
 */
#include "host/text/final_screen.h"

#include <gtest/gtest.h>

#include "app/farewell.h"
#include "app/startup.h"
#include "support/session.h"
#include "ui/screen/screen.h"

namespace {

TEST(FinalScreen, TheFarewellLeavesItsLinesColouredAndThePromptBelow) {
  support::Session s;
  StartUp();
  Farewell();
  MainScreen.RestoreCursor();
  const std::string text = host::FinalScreenText(s.pc.MakeFrame(), host::ColourDepth::kTrueColour);
  const std::string yellow = "38;2;255;255;85", grey = "38;2;170;170;170";
  const size_t first = text.find("Hey, thanks");
  const size_t second = text.find("Give us a call");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(text.find(yellow), first);
  // The last grey set before the second line lies after the start of the first, so the colour
  // changed between the two.
  EXPECT_LT(text.rfind(grey, second), second);
  EXPECT_GT(text.rfind(grey, second), first);
  // Rows one to three, each ending in a reset and a line end: the prompt comes on row four.
  size_t lines = 0;
  // The step of 6 is the length of the match, ESC [ 0 m CR LF, so each row end is counted once.
  for (size_t at = 0; (at = text.find("\x1b[0m\r\n", at)) != std::string::npos; at += 6) ++lines;
  EXPECT_EQ(lines, 3u);
  EXPECT_EQ(text.find("   \x1b"), std::string::npos);  // no trailing blanks

  EXPECT_EQ(host::FinalScreenPlainText(s.pc.MakeFrame()),
            "Hey, thanks for using Numora Lite, Megabloom Edition v1.0.\n"
            "Give us a call at The Vexil's Quarn BBS - (555) 014-2290 - 14,400 baud\n"
            "\n");
}

TEST(FinalScreen, AFatalEndShowsTheLastLineWritten) {
  EXPECT_EQ(host::LastLineOf("a\r\nRuntime error 203: heap overflow\r\n"), "Runtime error 203: heap overflow\n");
  EXPECT_EQ(host::LastLineOf("only"), "only\n");
  // Empty output still gives a line end.
  EXPECT_EQ(host::LastLineOf(""), "\n");
}

}  // namespace
