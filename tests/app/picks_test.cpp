/*
 * Checks the lottery picks from the draw up to the finished window. The first tests call the draw
 * and the text formatting directly, with the shared generator Random seeded by hand. The window
 * tests use a fixture that prepares a dotted screen and photographs it, then queue keys, mouse
 * events and snapshots at virtual times and run LotteryPicks against that script. Events must be
 * queued before the run starts, since the run plays them. A window test passes when the wait ends
 * at the intended event and the screen again matches the photograph.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/picks.h"
#include "app/startup.h"
#include "base/random.h"
#include "support/bios_keys.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/frames/shadows.h"
#include "ui/look/look_defaults.h"
#include "ui/screen/screen.h"

namespace {

using support::AttributeLettersAre;
using support::GlyphPictureIs;
using support::Lines;
using support::SameCells;

// DX is the high word, 0x2A = 42 seconds and 0x38 = 56 hundredths; CX is the low word, 0x0D = 13
// hours and 0x07 = 7 minutes.
constexpr uint32_t kSeed = 0x2A380D07;  // DOS's time 13:07:42.56: CX = 0D07h, DX = 2A38h

// The generator's state is compared along with the numbers, because a sorted set cannot show how
// many draws it took. A change that redrew more than the repeated slot would leave another state,
// and whatever draws from Random next would then get different numbers.
TEST(DrawPicks, AFixedSeedGivesItsSixNumbersAndADuplicateDrawsOnlyItsSlotAgain) {
  Random.Seed(kSeed);
  EXPECT_EQ(DrawPicks(), (Picks{6, 17, 18, 31, 39, 42}));
  EXPECT_EQ(Random.State(), 1443939718u);  // seven draws: one number came twice
  Random.Seed(0);
  EXPECT_EQ(DrawPicks(), (Picks{1, 2, 10, 14, 33, 43}));
  EXPECT_EQ(Random.State(), 2884733762u);
}

TEST(DrawPicks, NumbersAreDistinctWithinOneToFortyNineAndAscending) {
  for (uint32_t seed = 0; seed < 3000; ++seed) {
    // The odd multiplier wraps modulo 2^32, so the 3000 seeds stay distinct but are spread over
    // the whole range: 1 gives 2654435761 and 2 gives 1013904226.
    Random.Seed(seed * 2654435761u);
    const Picks picks = DrawPicks();
    // Looks for a neighbouring pair whose left number is not smaller than its right one, so both
    // 17 17 and 18 17 would be found. Finding none proves strict ascent and hence distinct
    // numbers, which is why checking the first and last against 1 and 49 covers the rest.
    EXPECT_TRUE(std::adjacent_find(picks.begin(), picks.end(), std::greater_equal<>()) == picks.end()) << seed;
    EXPECT_GE(picks.front(), 1) << seed;
    EXPECT_LE(picks.back(), 49) << seed;
  }
}

TEST(PicksText, EachNumberIsFollowedByOneSpace) {
  EXPECT_EQ(PicksText({1, 2, 3, 4, 5, 6}), "1 2 3 4 5 6 ");
  EXPECT_EQ(PicksText({10, 20, 30, 40, 45, 49}), "10 20 30 40 45 49 ");
  EXPECT_EQ(PicksText({3, 14, 15, 27, 38, 49}), "3 14 15 27 38 49 ");
}

// The PC as the title screen leaves it: the run's window colours and a dark shadow, over a
// screen of dots.
class PicksScreen : public ::testing::Test {
 protected:
  // The order matters: the photograph is taken after the colours, shadow and dots are set, since
  // the tests expect exactly this screen back. Seeding after StartUp makes the first window's
  // numbers independent of anything done to Random before.
  PicksScreen() {
    StartUp();
    LookDefaults.SetWindowColours(25, 31, 26, 26);
    SetShadow(3, 8, ' ');
    MainScreen.Clear(0x07, '.');
    s.pc.MouseMoveTo(0, 0);  // the pointer's cell, once shown, lies outside the window
    Random.Seed(kSeed);
    before = s.pc.MakeFrame();
  }

  // Runs the screen to its end; false when it was still waiting when the script ran out.
  bool Run() {
    const auto result = s.Run(LotteryPicks);
    // A run counts as good when LotteryPicks itself returned; one in which the whole program ended
    // is refused too.
    return !result.stalled && !result.ended;
  }

  // Notes at `atMs` whether the window's top-left corner stands at (column, row).
  void NoteCornerAt(int64_t atMs, int column, int row, bool& there) {
    // Column and row are copied because the call happens later, during the run, while `there` must
    // outlive that run. Frame cells count from 0 and screen positions from 1, hence the
    // subtraction; 0xDA is the corner ┌ in the PC's character set.
    s.host.Call(atMs, [=, &there](pc::Pc& pc) { there = pc.MakeFrame().Char(column - 1, row - 1) == 0xDA; });
  }

  support::Session s;
  pc::Frame before;
};

TEST_F(PicksScreen, TheWindowShowsTheNumbersInTheirBoxWithTheHeadingAndTheClosingLines) {
  pc::Frame shown;
  s.host.Call(500, [&](pc::Pc& pc) { shown = pc.MakeFrame(); });
  s.host.Key(600, "Esc");
  ASSERT_TRUE(Run());
  // The region leaves a margin around the window (columns 15 to 65, rows 10 to 20) and its shadow,
  // so that stray drawing beyond them would show. The numbers are the ones kSeed gives in the
  // first test.
  EXPECT_TRUE(GlyphPictureIs(shown, 14, 9, 68, 22,
                             Lines({
                                 ".......................................................",
                                 ".┌─[■]───────── Your Lottery Numbers ──────────────┐...",
                                 ".│                                                 │...",
                                 ".│         SPECIAL MEGABLOOM LOTTERY PICKS         │...",
                                 ".│                                                 │...",
                                 ".│         ┌─────────────────────────────┐         │...",
                                 ".│         │      6 17 18 31 39 42       │         │...",
                                 ".│         └─────────────────────────────┘         │...",
                                 ".│     Write these numbers down.  They will be     │...",
                                 ".│            eventual winning numbers.            │...",
                                 ".│                                                 │...",
                                 ".└─────────────────────────────────────────────────┘...",
                                 ".......................................................",
                                 ".......................................................",
                             })));
  // The shadow appears here and not in the glyph picture, because it recolours the dots and keeps
  // their characters. It starts two columns right of the frame's left edge and one row below its
  // top.
  const std::map<uint8_t, char> legend = {{0x07, '.'}, {25, 'b'}, {26, 'c'}, {31, 'w'}, {30, 'y'}, {29, 'm'}, {8, 's'}};
  EXPECT_TRUE(AttributeLettersAre(shown, 14, 9, 68, 22, legend,
                                  Lines({
                                      ".......................................................",
                                      ".bbbcbbbbbbbbbbccccccccccccccccccccccbbbbbbbbbbbbbbb...",
                                      ".bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwbss.",
                                      ".bwwwwwwwwwmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmwwwwwwwwwbss.",
                                      ".bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwbss.",
                                      ".bwwwwwwwwwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywwwwwwwwwbss.",
                                      ".bwwwwwwwwwywwwwwwwwwwwwwwwwwwwwwwwwwwwwwywwwwwwwwwbss.",
                                      ".bwwwwwwwwwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywwwwwwwwwbss.",
                                      ".bwwwwwyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyywwwwwbss.",
                                      ".bwwwwwwwwwwwwyyyyyyyyyyyyyyyyyyyyyyyyywwwwwwwwwwwwbss.",
                                      ".bwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwwbss.",
                                      ".bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbss.",
                                      "...sssssssssssssssssssssssssssssssssssssssssssssssssss.",
                                      ".......................................................",
                                  })));
  EXPECT_TRUE(SameCells(before, s.pc.MakeFrame()));
}

TEST_F(PicksScreen, EnterEscOrTheCloseBoxEndItAndNothingElseDoes) {
  const struct {
    const char* name;
    std::function<void(support::ScriptedHost&, int64_t)> close;
  } cases[] = {
      {"Enter", [](support::ScriptedHost& h, int64_t at) { h.Key(at, "Enter"); }},
      {"Esc", [](support::ScriptedHost& h, int64_t at) { h.Key(at, "Esc"); }},
      {"close box", [](support::ScriptedHost& h, int64_t at) { h.Click(at, 18, 10); }},
  };
  for (const auto& c : cases) {
    // One session serves all the cases and its clock runs on, so each script is timed from the
    // present moment. Now() counts microseconds, the script milliseconds.
    const int64_t t = s.pc.Now() / 1000;
    s.host.Key(t + 100, "x");
    s.host.Key(t + 110, "F1");
    s.host.Key(t + 120, "Ctrl+c");
    s.host.MouseMove(t + 200, 18, 10);
    s.host.MouseButtons(t + 200, 2);  // a right click on the close box
    s.host.MouseButtons(t + 230, 0);
    s.host.Click(t + 400, 30, 15);  // a left click on the body
    bool open = false;
    // Taken after the inputs that must be ignored and 100 ms before the closing one; had any of
    // them closed the window, the flag would stay false.
    NoteCornerAt(t + 900, 15, 10, open);
    // Column 18 of row 10 is the ■ of the close box, the same cell the right click hit without
    // effect.
    c.close(s.host, t + 1000);
    ASSERT_TRUE(Run()) << c.name;
    EXPECT_TRUE(open) << c.name;
    EXPECT_GE(s.pc.Now(), (t + 1000) * 1000) << c.name;
    EXPECT_TRUE(SameCells(before, s.pc.MakeFrame())) << c.name;
  }
}

// These two keys are in the buffer before the run begins. If either were obeyed, the screen would
// return well before the Enter scripted at 1000 ms, and the clock would stand below 1,000,000
// microseconds.
TEST_F(PicksScreen, KeysTypedBeforeTheScreenAreDiscarded) {
  s.pc.PushKey(*support::ParseKey("Enter"));
  s.pc.PushKey(*support::ParseKey("Esc"));
  s.host.Key(1000, "Enter");
  ASSERT_TRUE(Run());
  EXPECT_GE(s.pc.Now(), 1'000'000);
}

// Moved by the move key or by dragging its top line, the window stays up: the screen waits on.
TEST_F(PicksScreen, MovingTheWindowDoesNotEndTheWait) {
  const struct {
    const char* name;
    std::function<void(support::ScriptedHost&, int64_t)> move;
    int column, row;  // where the top-left corner then stands
  } cases[] = {
      {"move key",
       [](support::ScriptedHost& h, int64_t at) {
         h.Key(at, "Ctrl+F5");
         for (const char* key : {"Right", "Right", "Right", "Down"}) h.Key(at + 100, key);
         // From the corner's usual place at (15, 10), three steps right and one down give (18,
         // 11).
         h.Key(at + 200, "Enter");  // ends the move, not the screen
       },
       18, 11},
      {"drag",
       [](support::ScriptedHost& h, int64_t at) {
         h.MouseMove(at, 40, 10);
         h.MouseButtons(at, 1);
         // The pointer goes 5 columns right and 2 rows down from where it took hold, which carries
         // the corner from (15, 10) to (20, 12). Starting from (15, 10) again also shows that the
         // previous case's move is not remembered.
         h.MouseMove(at + 200, 45, 12);
         h.MouseButtons(at + 300, 0);
       },
       20, 12},
  };
  for (const auto& c : cases) {
    const int64_t t = s.pc.Now() / 1000;
    c.move(s.host, t + 100);
    bool moved = false;
    NoteCornerAt(t + 900, c.column, c.row, moved);
    s.host.Key(t + 1000, "Esc");
    ASSERT_TRUE(Run()) << c.name;
    EXPECT_TRUE(moved) << c.name;
    // After a move this covers both places: the cells the window first stood on and those it was
    // moved over must all be back.
    EXPECT_TRUE(SameCells(before, s.pc.MakeFrame())) << c.name;
  }
}

}  // namespace
