/*
 * Checks the escape sequences that take a terminal from its current rendition to a cell's style. A
 * call appends to the string and updates the rendition to match what was sent, so tests chain
 * calls and clear the string in between to see one change alone.
 */
#include "host/text/sgr.h"

#include <gtest/gtest.h>

namespace host {
namespace {

const TerminalColour kGrey16 = TerminalColour::Ansi(7);
const TerminalColour kBlack16 = TerminalColour::Ansi(0);

TEST(Sgr, UnknownRenditionStartsFromAReset) {
  std::optional<Rendition> rendition;
  std::string out;
  // With nothing known of the terminal, the reset gives a fixed base, and both colours have to be
  // stated after it.
  AppendRenditionChange(out, rendition, {kGrey16, kBlack16, true, false, false}, false);
  EXPECT_EQ(out, "\x1b[0;1;37;40m");
  ASSERT_TRUE(rendition.has_value());
  EXPECT_TRUE(rendition->bold);
}

TEST(Sgr, PicksTheShorterOfChangingAndResetting) {
  const CellStyle plain{kGrey16, kBlack16, false, false, false};
  std::optional<Rendition> rendition = Rendition{kGrey16, kBlack16, true, true, true};
  std::string out;
  AppendRenditionChange(out, rendition, plain, false);
  EXPECT_EQ(out, "\x1b[0;37;40m");  // shorter than 22;24;25

  const TerminalColour grey = TerminalColour::Direct({170, 170, 170});
  const TerminalColour black = TerminalColour::Direct({0, 0, 0});
  // In true colour a reset would have to restate both long colours, so the lone 22 is shorter.
  rendition = Rendition{grey, black, true, false, false};
  out.clear();
  AppendRenditionChange(out, rendition, {grey, black, false, false, false}, false);
  EXPECT_EQ(out, "\x1b[22m");
}

TEST(Sgr, BlankCellsLeaveTheForegroundAlone) {
  // Bold and blink are on here and off in the wanted style, yet a blank cell on the same
  // background sends nothing.
  std::optional<Rendition> rendition = Rendition{kGrey16, kBlack16, true, false, true};
  std::string out;
  AppendRenditionChange(out, rendition, {TerminalColour::Ansi(4), kBlack16, false, false, false}, true);
  EXPECT_EQ(out, "");
  AppendRenditionChange(out, rendition, {TerminalColour::Ansi(4), TerminalColour::Ansi(4), false, false, false}, true);
  EXPECT_EQ(out, "\x1b[44m");
  // The foreground stays recorded as grey because blue was not sent. Recording blue would make a
  // later visible blue cell come out grey.
  EXPECT_EQ(rendition->foreground, kGrey16);
}

// The Linux console turns 90-97 into bold with the dark colour, and bold outlives the colour.
TEST(Sgr, ADarkForegroundAfterABrightOneEndsBold) {
  const TerminalColour yellow = TerminalColour::Ansi(11);
  const TerminalColour brown = TerminalColour::Ansi(3);
  std::optional<Rendition> rendition = Rendition{yellow, kBlack16, false, false, false};
  std::string out;
  // Neither style is bold, but going from 93 to 33 still has to send 22 first.
  AppendRenditionChange(out, rendition, {brown, kBlack16, false, false, false}, false);
  EXPECT_EQ(out, "\x1b[22;33m");
  out.clear();
  AppendRenditionChange(out, rendition, {yellow, kBlack16, false, false, false}, false);
  EXPECT_EQ(out, "\x1b[93m");
  out.clear();
  // Blank cells keep the foreground, and other depths know no such thing.
  rendition = Rendition{yellow, kBlack16, false, false, false};
  AppendRenditionChange(out, rendition, {brown, TerminalColour::Ansi(4), false, false, false}, true);
  EXPECT_EQ(out, "\x1b[44m");
  const TerminalColour bright = TerminalColour::Indexed(226), dark = TerminalColour::Indexed(136);
  rendition = Rendition{bright, kBlack16, false, false, false};
  out.clear();
  AppendRenditionChange(out, rendition, {dark, kBlack16, false, false, false}, false);
  EXPECT_EQ(out, "\x1b[38;5;136m");
}

}  // namespace
}  // namespace host
