/*
 * Checks the colours that a started PC picks for its display, the setters that replace them, the
 * pair chosen from a control's state, and the help beep. The adapter and start mode go into the
 * configuration before the Session is built, and StartUp has to run before the colours are read.
 * LookDefaults and InputColours are globals shared by the tests, so looping over displays also
 * shows that a new start replaces the previous values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/startup.h"
#include "support/session.h"
#include "ui/look/help_beep.h"
#include "ui/look/input_colours.h"
#include "ui/look/look_defaults.h"

namespace {

// Flattens the look into one list whose order the expected lists must follow. The caption comes
// before the close box here, while SetWindowColours takes the close box first.
std::vector<int> WindowAndMenuLook() {
  const TLookDefaults& l = LookDefaults;
  return {l.WindowBorder(),        l.WindowBody(),    l.WindowCaption(),
          l.WindowCloseBox(),      l.WindowMoveKey(), l.MenuBorder(),
          l.MenuCaption(),         l.MenuCloseBox(),  l.MenuHighlightedHotLetter(),
          l.MenuHighlightedText(), l.MenuHotLetter(), l.MenuText(),
          l.MenuNotSelectable(),   l.MenuLeftMark(),  l.MenuRightMark()};
}

std::vector<int> Set(const ColourSet& c) { return {c.normalText, c.normalHotkey, c.focusedText, c.focusedHotkey}; }

struct LookCase {
  pc::Adapter adapter;
  uint8_t startMode;
  std::vector<int> look, label, button, inactive;
};

TEST(LookDefaults, ColourAndMonochromeDisplaysGetTheirOwnSets) {
  // The fifth value, the move key, is the same on both displays; the last two, the menu marks, are
  // 0 in colour but 16 and 17 in monochrome.
  const std::vector<int> colour = {76, 79, 78, 67, 354, 23, 30, 27, 78, 79, 30, 31, 23, 0, 0};
  const std::vector<int> mono = {112, 112, 112, 112, 354, 112, 112, 112, 7, 15, 15, 112, 8, 16, 17};
  const std::vector<int> monoSet = {7, 15, 15, 15};
  const LookCase cases[] = {
      {pc::Adapter::VgaColour, 0, colour, {78, 76, 79, 76}, {32, 46, 47, 46}, {48, 31, 23, 71}},
      {pc::Adapter::Mda, 0, mono, monoSet, monoSet, monoSet},
      // A colour card in black-and-white mode is a monochrome display.
      {pc::Adapter::VgaColour, 2, mono, monoSet, monoSet, monoSet},
  };
  for (const LookCase& c : cases) {
    pc::MachineConfig config;
    config.adapter = c.adapter;
    config.startMode = c.startMode;
    support::Session s(config);
    StartUp();
    SCOPED_TRACE(static_cast<int>(c.adapter) * 100 + c.startMode);
    EXPECT_EQ(WindowAndMenuLook(), c.look);
    EXPECT_EQ(Set(InputColours.LabelColours()), c.label);
    EXPECT_EQ(Set(InputColours.ButtonColours()), c.button);
    EXPECT_EQ(Set(InputColours.InactiveColours()), c.inactive);
    EXPECT_EQ(InputColours.DescriptionColour(), 0);
  }
}

TEST(LookDefaults, SettersStoreEachArgumentInItsOwnField) {
  support::Session s;
  StartUp();
  LookDefaults.SetWindowColours(1, 2, 3, 4);  // border, body, close box, caption
  LookDefaults.SetMenuColours(5, 6, 7, 8, 9, 10, 11, 12);
  InputColours.SetLabelColours(13, 14, 15, 16);
  InputColours.SetButtonColours(17, 18, 19, 20);
  InputColours.SetInactiveColours(21, 22, 23, 24);
  // Every argument is a different number, so a swapped field shows up. The setters take neither
  // the move key nor the marks, which keep 354, 0 and 0.
  EXPECT_EQ(WindowAndMenuLook(), (std::vector<int>{1, 2, 4, 3, 354, 5, 6, 7, 8, 9, 10, 11, 12, 0, 0}));
  EXPECT_EQ(Set(InputColours.LabelColours()), (std::vector<int>{13, 14, 15, 16}));
  EXPECT_EQ(Set(InputColours.ButtonColours()), (std::vector<int>{17, 18, 19, 20}));
  EXPECT_EQ(Set(InputColours.InactiveColours()), (std::vector<int>{21, 22, 23, 24}));
}

TEST(InputColours, AControlsPairFollowsItsState) {
  support::Session s;
  StartUp();
  const ColourSet& button = InputColours.ButtonColours();  // 32, 46, 47, 46
  const auto pair = [&](bool active, bool focused) {
    const ColourPair p = InputColours.PairFor(button, active, focused);
    return std::vector<int>{p.text, p.hotkey};
  };
  // An active control uses the first two values of its set, 32 and 46, and a focused one the last
  // two, 47 and 46.
  EXPECT_EQ(pair(true, false), (std::vector<int>{32, 46}));
  EXPECT_EQ(pair(true, true), (std::vector<int>{47, 46}));
  // Inactive takes the inactive set's last value (48, 31, 23, 71) for both, focused or not.
  EXPECT_EQ(pair(false, false), (std::vector<int>{71, 71}));
  EXPECT_EQ(pair(false, true), (std::vector<int>{71, 71}));
}

TEST(HelpBeep, SoundsTwoThousandHertzForATenthOfASecond) {
  support::Session s;
  StartUp();
  const int64_t start = s.pc.Now();  // microseconds
  HelpBeep();
  // The speaker's timer runs at 1193182 Hz divided by a whole number.
  const double tone = 1193182.0 / (1193182 / 2000);
  // The integer division 1193182 / 2000 gives 596, so the tone is about 2002 Hz; the event with
  // 0.0 is the speaker falling silent.
  EXPECT_EQ(s.host.SpeakerEvents(), (std::vector<headless::SpeakerEvent>{{start, tone}, {start + 100'000, 0.0}}));
  // HelpBeep returns only after the tone has ended, so the clock has moved on by its full length.
  EXPECT_EQ(s.pc.Now(), start + 100'000);
}

}  // namespace
