#include <gtest/gtest.h>

#include <vector>

#include "app/startup.h"
#include "rt/console.h"
#include "rt/runtime.h"
#include "support/bios_keys.h"
#include "support/session.h"
#include "ui/input/key_input.h"
#include "ui/input/letter_case.h"

namespace {

using pc::BiosKey;
namespace shift = pc::shift;

constexpr uint8_t kLeft = 1, kRight = 2, kMiddle = 4;

pc::MachineConfig WithMouse(pc::MouseKind kind) {
  pc::MachineConfig config;
  config.mouse = kind;
  return config;
}

// Reads key codes from a started PC, noting the virtual time (ms) at which each came.
class KeyInputTest : public ::testing::Test {
 protected:
  explicit KeyInputTest(pc::MouseKind mouse = pc::MouseKind::TwoButtons) : s(WithMouse(mouse)) {
    StartUp();
    rt::SetCheckBreak(false);
  }

  uint16_t Next() {
    uint16_t code = 0;
    const auto result = s.Run([&] { code = KeyInput.GetKey(); });
    EXPECT_FALSE(result.stalled) << "no code came";
    at = s.pc.Now() / 1000;
    return code;
  }

  // Presses the buttons for a while, a second from now, and answers the first code; the
  // repeats of a button still held are read away.
  uint16_t Press(uint8_t buttons, int holdMs) {
    const int64_t pressAt = s.pc.Now() / 1000 + 1000;
    s.host.MouseButtons(pressAt, buttons);
    s.host.MouseButtons(pressAt + holdMs, 0);
    const uint16_t code = Next();
    // The repeats of a button still held; the PC may see the release before another repeat.
    while (s.pc.Mouse()->Down() != 0)
      if (s.Run([] { KeyInput.GetKey(); }).stalled) break;
    return code;
  }

  // Two presses in quick succession.
  uint16_t DoubleClick(uint8_t buttons) {
    const int64_t pressAt = s.pc.Now() / 1000 + 1000;
    for (int64_t t : {pressAt, pressAt + 40}) {
      s.host.MouseButtons(t, buttons);
      s.host.MouseButtons(t + 20, 0);
    }
    return Next();
  }

  std::vector<uint16_t> Codes(int count) {
    std::vector<uint16_t> codes;
    for (int i = 0; i < count; ++i) codes.push_back(Next());
    return codes;
  }

  support::Session s;
  int64_t at = 0;
};

class ThreeButtonKeyInput : public KeyInputTest {
 protected:
  ThreeButtonKeyInput() : KeyInputTest(pc::MouseKind::ThreeButtons) {}
};

TEST_F(KeyInputTest, KeysGiveTheirCodesWithTheKeypadShiftedByTheModifierHeld) {
  const struct {
    BiosKey key;
    uint16_t code;
  } cases[] = {
      {*support::ParseKey("a"), 97},
      {*support::ParseKey("Enter"), KeyEnter},
      {*support::ParseKey("Esc"), KeyEsc},
      {*support::ParseKey("Tab"), KeyTab},
      {*support::ParseKey("Shift+Tab"), KeyShiftTab},
      {*support::ParseKey("F10"), KeyF10},
      {*support::ParseKey("Up"), KeyUp},
      {*support::ParseKey("Ctrl+F5"), KeyCtrlF5},
      {*support::ParseKey("Ctrl+c"), 3},
      {{0x0000, shift::kCtrl}, 3},  // the Ctrl-Break entry
      {{0x4800, shift::kLeftShift}, 428},
      {{0x4800, shift::kRightShift}, 428},
      {{0x4700, shift::kAlt}, 407},
      {{0x5000, shift::kCtrl}, 456},
      {{0x5300, shift::kCtrl}, 459},
      {{0x4900, shift::kAlt | shift::kLeftShift | shift::kCtrl}, 409},  // Alt wins
      {{0x5100, shift::kLeftShift | shift::kCtrl}, 437},                // then Shift
      {{0x7300, shift::kCtrl}, 371},                                    // Ctrl+Left lies outside the keypad block
      {{0x4838, shift::kLeftShift}, '8'},                               // a character is never shifted
      {{0x1E41, shift::kLeftShift | shift::kAlt}, 'A'},
  };
  for (const auto& c : cases) {
    s.pc.PushKey(c.key);
    EXPECT_EQ(Next(), c.code) << std::hex << c.key.code;
    EXPECT_EQ(KeyInput.LastKey(), c.code);
  }
}

TEST_F(KeyInputTest, AFreshClickWaitsAHundredMillisecondsForItsReleases) {
  s.host.Click(1000, 10, 5, 30);
  EXPECT_EQ(Next(), MouseLeft);
  EXPECT_EQ(at, 1100);
  EXPECT_EQ(KeyInput.LastKey(), MouseLeft);
  EXPECT_EQ(KeyInput.LastColumn(), 10);
  EXPECT_EQ(KeyInput.LastRow(), 5);

  s.host.Click(2000, 20, 6, 20);
  s.host.Click(2040, 20, 6, 20);
  EXPECT_EQ(Next(), MouseLeftDouble);
  EXPECT_EQ(at, 2100);
}

TEST_F(KeyInputTest, AHeldButtonRepeatsEveryTwentyMilliseconds) {
  s.host.MouseMove(1000, 3, 3);
  s.host.MouseButtons(1000, kLeft);
  s.host.MouseButtons(1500, 0);
  EXPECT_EQ(Codes(4), (std::vector<uint16_t>{MouseLeft, MouseLeft, MouseLeft, MouseLeft}));
  EXPECT_EQ(at, 1160);
}

TEST_F(KeyInputTest, ClicksWithinThreeHundredMillisecondsOfTheLastEventAreNeverDouble) {
  // The time counts from the tick read when the first press was seen (1000 ms), not from its
  // code's return (1100 ms).
  const struct {
    int64_t firstAt, secondAt, thirdAt;  // the first click is held 30 ms, the others `held`
    int held;
    uint16_t code;  // of the second and third clicks
    int64_t endsAt;
  } cases[] = {
      {1000, 1250, 1260, 5, MouseLeft, 1270},
      {3000, 3350, 3365, 10, MouseLeftDouble, 3450},  // 6 ticks: 329.7 ms
      {5000, 5280, 5290, 5, MouseLeft, 5300},         // 5 ticks: 274.7 ms
  };
  for (const auto& c : cases) {
    s.host.Click(c.firstAt, 5, 5, 30);
    EXPECT_EQ(Next(), MouseLeft) << c.firstAt;
    s.host.Click(c.secondAt, 5, 5, c.held);
    s.host.Click(c.thirdAt, 5, 5, c.held);
    EXPECT_EQ(Next(), c.code) << c.firstAt;
    EXPECT_EQ(at, c.endsAt) << c.firstAt;
  }
}

TEST_F(KeyInputTest, ButtonsReleasedTogetherCombineAndHeldOnesGiveTheFirstInOrder) {
  EXPECT_EQ(Press(kLeft | kRight, 50), MouseLeftRight);
  EXPECT_EQ(Press(kRight, 200), MouseRight);
  EXPECT_EQ(Press(kLeft | kRight, 150), MouseLeft);
  EXPECT_EQ(DoubleClick(kRight), MouseRightDouble);
}

TEST_F(ThreeButtonKeyInput, TheMiddleButtonCountsWithAThirdButton) {
  EXPECT_EQ(Press(kMiddle, 30), MouseMiddle);
  EXPECT_EQ(Press(kLeft | kMiddle, 30), MouseLeftMiddle);
  EXPECT_EQ(Press(kRight | kMiddle, 30), MouseRightMiddle);
  EXPECT_EQ(Press(kLeft | kRight | kMiddle, 30), MouseAllButtons);
  EXPECT_EQ(Press(kMiddle, 200), MouseMiddle);
  EXPECT_EQ(Press(kRight | kMiddle, 200), MouseRight);
  EXPECT_EQ(DoubleClick(kMiddle), MouseMiddleDouble);
  EXPECT_EQ(DoubleClick(kLeft | kMiddle), MouseLeftDouble);  // left's double click wins
}

TEST_F(KeyInputTest, AKeyWaitingWhenAMouseEventIsTakenComesNext) {
  s.host.Click(1000, 7, 8, 30);
  s.host.Key(1010, "x");  // typed while the button is down
  EXPECT_EQ(Next(), MouseLeft);
  EXPECT_EQ(Next(), 'x');
  EXPECT_EQ(at, 1100);
}

// Over a slow link the reports of a whole click, or of two, come in one read.
TEST_F(KeyInputTest, ClicksHandedOverAtOnceAreStillClicks) {
  const struct {
    int clicks;
    uint16_t code;
  } cases[] = {{1, MouseLeft}, {2, MouseLeftDouble}};
  for (const auto& c : cases) {
    const int64_t t = s.pc.Now() / 1000 + 1000;
    for (int i = 0; i < c.clicks; ++i) {
      s.host.MouseButtons(t, kLeft);
      s.host.MouseButtons(t, 0);
    }
    EXPECT_EQ(Next(), c.code) << c.clicks << " click(s)";
    EXPECT_EQ(s.pc.Mouse()->Down(), 0);
  }
}

TEST_F(KeyInputTest, ClicksMadeWhileNobodyWaitedAreForgotten) {
  s.pc.MouseButtons(kLeft);
  s.pc.MouseButtons(0);
  s.pc.MouseButtons(kLeft);
  s.pc.MouseButtons(0);
  s.host.Click(1000, 5, 5, 30);
  EXPECT_EQ(Next(), MouseLeft);  // not a double click
}

TEST(KeyInputWithoutAMouse, OnlyTheKeyboardIsRead) {
  for (auto kind : {pc::MouseKind::None, pc::MouseKind::IretVector}) {
    support::Session s(WithMouse(kind));
    StartUp();
    s.host.Call(500, [](pc::Pc& pc) { pc.MouseButtons(kLeft); });
    s.host.Key(1000, "Right");
    uint16_t code = 0;
    s.Run([&] { code = KeyInput.GetKey(); });
    EXPECT_EQ(code, KeyRight);
    EXPECT_EQ(KeyInput.LastColumn(), 1);
    EXPECT_EQ(KeyInput.LastRow(), 1);
  }
}

TEST(LetterCase, LowerCaseLettersAndTheirUpperCase) {
  support::Session s;
  StartUp();
  EXPECT_TRUE(LetterCase.IsLower('a'));
  EXPECT_TRUE(LetterCase.IsLower('z'));
  EXPECT_FALSE(LetterCase.IsLower('A'));
  EXPECT_FALSE(LetterCase.IsLower('{'));
  EXPECT_FALSE(LetterCase.IsLower(256 + 'a'));
  EXPECT_FALSE(LetterCase.IsLower(0x81));  // accented letters of code page 437 are not letters here
  EXPECT_EQ(LetterCase.Upper('q'), 'Q');
  EXPECT_EQ(LetterCase.Upper('Q'), 'Q');
  EXPECT_EQ(LetterCase.Upper('7'), '7');
  EXPECT_EQ(LetterCase.Upper(static_cast<char>(0x81)), static_cast<char>(0x81));
}

}  // namespace
