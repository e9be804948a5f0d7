#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "app/title_screen.h"
#include "support/dialog_script.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"

namespace {

using support::AttributeLettersAre;
using support::GlyphPictureIs;
using support::Lines;
using support::Picture;
using support::PictureIs;
using support::SameCellsAndCursor;

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// The PC as the title screen leaves it, and the main menu driven by steps a second apart.
class MainMenuTest : public ::testing::Test {
 protected:
  explicit MainMenuTest(const pc::MachineConfig& config = {}) : s(config) {
    StartUp();
    TitleScreen();
    titleScreen = s.pc.MakeFrame();
  }

  // Notes the screen at `atMs`.
  void NoteAt(int64_t atMs, pc::Frame& into) {
    s.host.Call(atMs, [&into](pc::Pc& pc) { into = pc.MakeFrame(); });
  }
  // Runs the menu through the steps; it has to return by their end.
  void Run(const std::vector<std::string>& steps) {
    support::ScriptSteps(s.host, steps);
    const auto result = s.Run(MainMenu);
    EXPECT_FALSE(result.stalled) << "the menu still waits";
    EXPECT_FALSE(result.ended);
  }

  support::Session s;
  pc::Frame titleScreen;
};

TEST_F(MainMenuTest, StandsCentredUnderTheTitleAndGoesAwayWhenTheExitIsConfirmed) {
  pc::Frame shown, afterEsc;
  NoteAt(500, shown);
  NoteAt(1500, afterEsc);
  Run({"Esc", "Down", "Down", "Enter", "Enter"});  // Esc does nothing; Quit, then Exit

  EXPECT_TRUE(GlyphPictureIs(shown, 32, 4, 46, 11,
                             Lines({
                                 "┌─ Main Menu ─┐",
                                 "│             │",
                                 "│  About      │",
                                 "├─────────────┤",
                                 "│  Pick 'Em   │",
                                 "├─────────────┤",
                                 "│  Quit       │",
                                 "└─────────────┘",
                             })));
  const std::map<uint8_t, char> legend = {{27, 'b'}, {31, 'c'}, {26, 't'}, {112, 'H'}, {8, 's'}, {114, 'g'}, {42, 'P'}};
  const std::string t13 = Repeat("t", 13), b15 = Repeat("b", 15);
  // The window with its shadow, dark grey on black, over the title screen.
  EXPECT_TRUE(AttributeLettersAre(shown, 31, 4, 49, 12, legend,
                                  Lines({
                                      "gbbcccccccccccbbggg",
                                      "Pb" + t13 + "bssP",
                                      "PbttHHHHHttttttbssP",
                                      "P" + b15 + "ssP",
                                      "Pb" + t13 + "bssP",
                                      "P" + b15 + "ssP",
                                      "Pb" + t13 + "bssP",
                                      "P" + b15 + "ssP",
                                      "ggg" + Repeat("s", 15) + "g",
                                  })));
  EXPECT_TRUE(PictureIs(shown, 1, 25, 80, 25,
                        " Numora Lite 1.0  \xB3"
                        "About this Program." +
                            std::string(42, ' ') + "\n"));
  EXPECT_TRUE(AttributeLettersAre(shown, 19, 25, 80, 25, {{112, 'b'}}, Repeat("b", 62) + "\n"));
  EXPECT_TRUE(shown.cursor.hidden);
  EXPECT_TRUE(SameCellsAndCursor(shown, afterEsc));
  EXPECT_TRUE(QuitRequested);
  EXPECT_TRUE(SameCellsAndCursor(titleScreen, s.pc.MakeFrame()));
}

TEST_F(MainMenuTest, TheHighlightWrapsOverTheEmptyLineAndTheSeparators) {
  std::vector<pc::Frame> seen(3);
  for (int i = 0; i < 3; ++i) NoteAt(1500 + 1000 * i, seen[static_cast<size_t>(i)]);
  Run({"Up", "Down", "Down", "Down", "Enter", "Enter"});
  const auto description = [](const pc::Frame& f) { return Picture(f, 20, 25, 61, 25); };
  EXPECT_EQ(description(seen[0]), "Return to your girly-man operating system.\n");       // Up from About: Quit
  EXPECT_EQ(description(seen[1]), "About this Program." + std::string(23, ' ') + "\n");  // Down from Quit
  EXPECT_EQ(description(seen[2]), "Have Numora Lite Work its Magic." + std::string(10, ' ') + "\n");
  // Only the text of the highlighted line is black on light grey.
  EXPECT_TRUE(AttributeLettersAre(
      seen[0], 33, 5, 45, 10, {{112, 'H'}, {26, 't'}, {27, '-'}},
      Lines({Repeat("t", 13), Repeat("t", 13), Repeat("-", 13), Repeat("t", 13), Repeat("-", 13), "ttHHHHttttttt"})));
}

TEST_F(MainMenuTest, DialogsOpenOverTheMenuAndLeaveItAsItWas) {
  pc::Frame menu, afterAbout, onPickEm, picks, afterPicks, secondPicks, afterSecond, prompt, afterCancel;
  NoteAt(500, menu);
  NoteAt(2500, afterAbout);
  NoteAt(3500, onPickEm);
  NoteAt(4500, picks);
  NoteAt(5500, afterPicks);
  NoteAt(6500, secondPicks);
  NoteAt(7500, afterSecond);
  NoteAt(9500, prompt);
  NoteAt(10500, afterCancel);
  Run({"Enter", "Enter",          // About, and its OK
       "Down", "Enter", "Enter",  // Pick 'Em, shown and put away
       "Enter", "Enter",          // again: the highlight stayed on it
       "Down", "Enter", "Esc",    // Quit, cancelled
       "Enter", "Enter"});        // Quit, confirmed
  EXPECT_TRUE(SameCellsAndCursor(menu, afterAbout));
  EXPECT_TRUE(SameCellsAndCursor(onPickEm, afterPicks));
  EXPECT_TRUE(SameCellsAndCursor(onPickEm, afterSecond));
  EXPECT_FALSE(SameCellsAndCursor(afterCancel, prompt));
  EXPECT_TRUE(PictureIs(afterCancel, 20, 25, 61, 25, "Return to your girly-man operating system.\n"));
  // Two draws of their own: the numbers on the picks window's fifth line differ.
  EXPECT_NE(Picture(picks, 16, 15, 64, 15), Picture(secondPicks, 16, 15, 64, 15));
  EXPECT_NE(Picture(picks, 16, 15, 64, 15), Picture(onPickEm, 16, 15, 64, 15));
  EXPECT_TRUE(SameCellsAndCursor(titleScreen, s.pc.MakeFrame()));
}

TEST_F(MainMenuTest, TheMoveKeyMovesTheWindowAndTheMenuGoesOnWaiting) {
  pc::Frame moved;
  NoteAt(4500, moved);
  Run({"Ctrl+F5", "Right", "Right", "Enter", "Up", "Enter", "Enter"});
  EXPECT_TRUE(GlyphPictureIs(moved, 34, 4, 48, 6, Lines({"┌─ Main Menu ─┐", "│             │", "│  About      │"})));
  EXPECT_TRUE(PictureIs(moved, 20, 25, 38, 25, "About this Program.\n"));
  EXPECT_TRUE(SameCellsAndCursor(titleScreen, s.pc.MakeFrame()));
}

// The description is written on the bottom bar whatever lies there: were the window or its
// shadow let onto the bar, the text would travel with the window, and the cells saved under
// the shadow would bring an old description back when it moved away.
TEST_F(MainMenuTest, TheWindowCannotBeMovedOntoTheBottomBarAndComesBackAsItWas) {
  pc::Frame onPickEm, lowest, back;
  NoteAt(1500, onPickEm);
  std::vector<std::string> steps = {"Down", "Up", "Ctrl+F5"};
  steps.insert(steps.end(), 20, "Down");
  steps.insert(steps.end(), {"Enter", "Down", "Ctrl+F5"});
  NoteAt(1000 * static_cast<int64_t>(steps.size()) + 500, lowest);
  steps.insert(steps.end(), 12, "Up");
  steps.push_back("Enter");
  NoteAt(1000 * static_cast<int64_t>(steps.size()) + 500, back);
  steps.insert(steps.end(), {"Down", "Enter", "Enter"});
  Run(steps);
  // Twelve rows down at most: the frame ends on row 23 and its shadow on row 24.
  EXPECT_TRUE(GlyphPictureIs(lowest, 32, 16, 46, 16, "┌─ Main Menu ─┐\n"));
  EXPECT_TRUE(GlyphPictureIs(lowest, 32, 23, 46, 23, "└─────────────┘\n"));
  EXPECT_TRUE(PictureIs(lowest, 20, 25, 51, 25, "Have Numora Lite Work its Magic.\n"));
  EXPECT_TRUE(SameCellsAndCursor(onPickEm, back));
  EXPECT_TRUE(SameCellsAndCursor(titleScreen, s.pc.MakeFrame()));
}

class MonochromeMainMenuTest : public MainMenuTest {
 protected:
  static pc::MachineConfig Mda() {
    pc::MachineConfig config;
    config.adapter = pc::Adapter::Mda;
    return config;
  }
  MonochromeMainMenuTest() : MainMenuTest(Mda()) {}
};

TEST_F(MonochromeMainMenuTest, MarksStandBesideTheHighlightedItem) {
  pc::Frame shown;
  NoteAt(500, shown);
  Run({"Up", "Enter", "Enter"});
  EXPECT_TRUE(GlyphPictureIs(shown, 31, 4, 47, 8,
                             Lines({"┌── Main Menu ──┐", "│               │", "│  ►About◄      │", "├───────────────┤",
                                    "│   Pick 'Em    │"})));
  // The title screen hid the cursor; the menu still keeps it on the highlighted line, at the mark.
  EXPECT_EQ(shown.cursor.column, 33);
  EXPECT_EQ(shown.cursor.row, 5);
}

}  // namespace
