/*
 * Feeds SDL scancodes to a DesktopKeyboard and checks the BIOS keys and the shift flag byte that
 * come out. Press and Release each return a key or nothing, and both change the state that
 * ShiftFlags reports: held modifiers, locks, Insert and a number being typed with Alt. SetLocks
 * sets the three locks from outside, and ReleaseAll drops what is held. Since every result depends
 * on the calls before it, the order of presses and releases in these tests matters.
 */
#include "host/window/desktop_keyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using window::DesktopKeyboard;

// The low four bits stand for keys held down, the high four for states that toggle. Either Ctrl
// key sets the one kCtrl bit and either Alt the one kAlt bit, while the two Shift keys have a bit
// each.
constexpr uint8_t kRShift = 0x01, kLShift = 0x02, kCtrl = 0x04, kAlt = 0x08;
constexpr uint8_t kScroll = 0x10, kNum = 0x20, kCaps = 0x40, kIns = 0x80;

// Turns a result into text so that a failed comparison shows code and flags in hex. "nothing"
// stays distinct from a key whose code is 0000, which is what Ctrl-Break gives.
std::string Describe(const std::optional<pc::BiosKey>& key) {
  if (!key) return "nothing";
  char text[32];
  std::snprintf(text, sizeof text, "%04X flags %02X", key->code, key->shiftFlags);
  return text;
}

// Builds the expected side through the same formatting, so that equal keys give equal strings.
std::string Describe(uint16_t code, uint8_t flags) { return Describe(pc::BiosKey{code, flags}); }

// One key pressed with `held` already down and the locks set. `flags` must name the lock bits as
// well as the held modifiers, and is not compared when `code` is empty.
struct KeyCase {
  std::vector<SDL_Scancode> held;
  SDL_Scancode key;
  // The scan code is in the high byte and the character in the low one: 0x1E61 is scan code 1E
  // with 'a'. A low byte of 00 means a key without a character, such as F1, 0x3B00.
  std::optional<uint16_t> code;  // nothing: the key gives nothing
  uint8_t flags = 0;             // with the flags it carries
  bool caps = false;
  bool num = false;
};

// Shift and Caps Lock cancel out on letters: Q with Caps Lock is 0x1051, 'Q', and with Shift as
// well 0x1071, 'q'. Num Lock and Shift cancel out in the same way on the keypad's digits.
TEST(DesktopKeyboard, KeysWithModifiersAndLocksGiveTheirBiosCodes) {
  const std::vector<KeyCase> cases = {
      // Letters: Shift either side, Caps Lock inverting it.
      {{}, SDL_SCANCODE_A, 0x1E61},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_A, 0x1E41, kLShift},
      {{SDL_SCANCODE_RSHIFT}, SDL_SCANCODE_Z, 0x2C5A, kRShift},
      {{}, SDL_SCANCODE_Q, 0x1051, kCaps, true},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_Q, 0x1071, kLShift | kCaps, true},
      // Digits and punctuation: Shift by position, Caps Lock leaves them alone.
      {{}, SDL_SCANCODE_1, 0x0231, kCaps, true},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_2, 0x0340, kLShift},
      {{SDL_SCANCODE_RSHIFT}, SDL_SCANCODE_0, 0x0B29, kRShift},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_SLASH, 0x353F, kLShift | kCaps, true},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_APOSTROPHE, 0x2822, kLShift},
      {{}, SDL_SCANCODE_GRAVE, 0x2960},
      {{}, SDL_SCANCODE_NONUSHASH, 0x2B5C},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_EQUALS, 0x0D2B, kLShift},
      // Ctrl and Alt with character keys, and the ones they drop.
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_C, 0x2E03, kCtrl},
      {{SDL_SCANCODE_RCTRL}, SDL_SCANCODE_LEFTBRACKET, 0x1A1B, kCtrl},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_6, 0x071E, kCtrl},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_1, std::nullopt},
      {{SDL_SCANCODE_LALT}, SDL_SCANCODE_X, 0x2D00, kAlt},
      {{SDL_SCANCODE_RALT}, SDL_SCANCODE_1, 0x7800, kAlt},
      {{SDL_SCANCODE_LALT}, SDL_SCANCODE_SLASH, std::nullopt},
      {{SDL_SCANCODE_LALT}, SDL_SCANCODE_SPACE, 0x3920, kAlt},
      // Function keys.
      {{}, SDL_SCANCODE_F1, 0x3B00},
      {{SDL_SCANCODE_RSHIFT}, SDL_SCANCODE_F10, 0x5D00, kRShift},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_F5, 0x6200, kCtrl},
      {{SDL_SCANCODE_LALT}, SDL_SCANCODE_F10, 0x7100, kAlt},
      {{}, SDL_SCANCODE_F11, std::nullopt},
      {{}, SDL_SCANCODE_F12, std::nullopt},
      // Enter, Tab, Backspace, Esc.
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_RETURN, 0x1C0A, kCtrl},
      {{SDL_SCANCODE_LALT}, SDL_SCANCODE_RETURN, std::nullopt},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_TAB, 0x0F00, kLShift},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_TAB, std::nullopt},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_BACKSPACE, 0x0E7F, kCtrl},
      {{SDL_SCANCODE_LALT}, SDL_SCANCODE_ESCAPE, std::nullopt},
      // Grey keys are cursor keys whatever Num Lock says.
      {{}, SDL_SCANCODE_HOME, 0x4700, kNum, false, true},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_UP, 0x4800, kLShift},
      {{SDL_SCANCODE_RCTRL}, SDL_SCANCODE_LEFT, 0x7300, kCtrl},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_DOWN, std::nullopt},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_DELETE, std::nullopt},
      {{SDL_SCANCODE_LALT}, SDL_SCANCODE_PAGEUP, std::nullopt},
      // The keypad: digits when Num Lock differs from Shift, else edit keys; Ctrl makes edit keys.
      {{}, SDL_SCANCODE_KP_7, 0x4737, kNum, false, true},
      {{}, SDL_SCANCODE_KP_7, 0x4700},
      {{SDL_SCANCODE_RSHIFT}, SDL_SCANCODE_KP_7, 0x4700, kRShift | kNum, false, true},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_KP_7, 0x4737, kLShift},
      {{}, SDL_SCANCODE_KP_5, 0x4C35, kNum, false, true},
      {{}, SDL_SCANCODE_KP_5, std::nullopt},
      {{}, SDL_SCANCODE_KP_PERIOD, 0x532E, kNum, false, true},
      {{}, SDL_SCANCODE_KP_PERIOD, 0x5300},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_KP_4, 0x7300, kCtrl | kNum, false, true},
      // Keypad operators and Enter, with or without Num Lock.
      {{}, SDL_SCANCODE_KP_DIVIDE, 0x352F},
      {{}, SDL_SCANCODE_KP_MULTIPLY, 0x372A, kNum, false, true},
      {{SDL_SCANCODE_LSHIFT}, SDL_SCANCODE_KP_MINUS, 0x4A2D, kLShift},
      {{}, SDL_SCANCODE_KP_PLUS, 0x4E2B},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_KP_PLUS, std::nullopt},
      {{}, SDL_SCANCODE_KP_ENTER, 0x1C0D, kNum, false, true},
      {{SDL_SCANCODE_LCTRL}, SDL_SCANCODE_KP_ENTER, 0x1C0A, kCtrl},
      {{SDL_SCANCODE_LALT}, SDL_SCANCODE_KP_ENTER, std::nullopt},
      // Ctrl+Pause is Ctrl-Break; keys the BIOS has no code for give nothing.
      {{SDL_SCANCODE_RCTRL}, SDL_SCANCODE_PAUSE, 0x0000, kCtrl},
      {{}, SDL_SCANCODE_PAUSE, std::nullopt},
      {{}, SDL_SCANCODE_PRINTSCREEN, std::nullopt},
      {{}, SDL_SCANCODE_SYSREQ, std::nullopt},
      {{}, SDL_SCANCODE_LGUI, std::nullopt},
      {{}, SDL_SCANCODE_APPLICATION, std::nullopt},
      {{}, SDL_SCANCODE_AUDIONEXT, std::nullopt},
      {{}, SDL_SCANCODE_UNKNOWN, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "scancode " << c.key << " with " << c.held.size() << " held, caps " << c.caps
                                    << " num " << c.num);
    // A new keyboard for each case keeps modifiers and toggles from leaking into the next one.
    DesktopKeyboard keyboard;
    keyboard.SetLocks(c.caps, c.num, false);
    // A modifier changes the flags but gives no key of its own.
    for (SDL_Scancode modifier : c.held) EXPECT_FALSE(keyboard.Press(modifier, false));
    const auto got = keyboard.Press(c.key, false);
    EXPECT_EQ(Describe(got), c.code ? Describe(*c.code, c.flags) : "nothing");
  }
}

TEST(DesktopKeyboard, FlagByteFollowsEachShiftCtrlAndAltKey) {
  DesktopKeyboard k;
  k.Press(SDL_SCANCODE_LSHIFT, false);
  EXPECT_EQ(k.ShiftFlags(), kLShift);
  k.Press(SDL_SCANCODE_RSHIFT, false);
  EXPECT_EQ(k.ShiftFlags(), kLShift | kRShift);
  k.Release(SDL_SCANCODE_LSHIFT);
  EXPECT_EQ(k.ShiftFlags(), kRShift);
  k.Release(SDL_SCANCODE_RSHIFT);
  // Either Ctrl or Alt sets its bit until both are up.
  k.Press(SDL_SCANCODE_LCTRL, false);
  k.Press(SDL_SCANCODE_RCTRL, false);
  k.Press(SDL_SCANCODE_LALT, false);
  k.Press(SDL_SCANCODE_RALT, false);
  // One key of each pair goes up, on opposite sides, so right Ctrl and left Alt must keep their
  // bits alone.
  k.Release(SDL_SCANCODE_LCTRL);
  k.Release(SDL_SCANCODE_RALT);
  EXPECT_EQ(k.ShiftFlags(), kCtrl | kAlt);
  k.Release(SDL_SCANCODE_RCTRL);
  k.Release(SDL_SCANCODE_LALT);
  EXPECT_EQ(k.ShiftFlags(), 0);
}

TEST(DesktopKeyboard, LocksAndInsertToggleOnPressButNotOnRepeat) {
  DesktopKeyboard k;
  // The arguments are Caps, Num and Scroll Lock, in that order.
  k.SetLocks(true, false, true);
  EXPECT_EQ(k.ShiftFlags(), kCaps | kScroll);
  EXPECT_FALSE(k.Press(SDL_SCANCODE_NUMLOCKCLEAR, false));
  // Had the repeat toggled too, Num Lock would be off again and the flags below would be 0 instead
  // of kNum.
  EXPECT_FALSE(k.Press(SDL_SCANCODE_NUMLOCKCLEAR, true));
  EXPECT_FALSE(k.Release(SDL_SCANCODE_NUMLOCKCLEAR));
  k.Press(SDL_SCANCODE_CAPSLOCK, false);
  k.Press(SDL_SCANCODE_SCROLLLOCK, false);
  EXPECT_EQ(k.ShiftFlags(), kNum);

  // Insert gives its key carrying the new state; a repeat gives it again without toggling.
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_INSERT, false)), Describe(0x5200, kIns | kNum));
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_INSERT, true)), Describe(0x5200, kIns | kNum));
  // Keypad 0 is Insert only when it is not a digit.
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_KP_0, false)), Describe(0x5230, kIns | kNum));
  k.Press(SDL_SCANCODE_NUMLOCKCLEAR, false);
  // Insert was on, so this press turns it off; with Num Lock off as well, no flag is left.
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_KP_0, false)), Describe(0x5200, 0));
  // The Insert state is the BIOS's own: the desktop's locks leave it.
  k.Press(SDL_SCANCODE_INSERT, false);
  // Num Lock follows the call, while the Insert bit set by the press before it stays.
  k.SetLocks(false, true, false);
  EXPECT_EQ(k.ShiftFlags(), kIns | kNum);
}

TEST(DesktopKeyboard, AutoRepeatRetypesCharacterAndCursorKeysButNotCtrlBreak) {
  DesktopKeyboard k;
  // A Shift first seen as a repeat still counts as held, as the capital K below shows.
  k.Press(SDL_SCANCODE_LSHIFT, true);
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_K, false)), Describe(0x254B, kLShift));
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_K, true)), Describe(0x254B, kLShift));
  // A repeat gives its key even with no first press seen before it.
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_RIGHT, true)), Describe(0x4D00, kLShift));
  // Ctrl-Break only once for a held Pause.
  k.Press(SDL_SCANCODE_LCTRL, false);
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_PAUSE, false)), Describe(0x0000, kLShift | kCtrl));
  // Ctrl is still held here, so it is the repeat alone that makes Pause give nothing.
  EXPECT_FALSE(k.Press(SDL_SCANCODE_PAUSE, true));
}

// Keypad digits typed while Alt is held, and the key that letting Alt go gives. Its scan code byte
// is 0, so `code` is just the character.
struct AltEntryCase {
  std::vector<SDL_Scancode> digits;
  bool num;
  std::optional<uint16_t> code;
};

// The digits build a decimal number taken mod 256: 3, 2, 1 is 321, and 321 - 256 = 65 = 0x41. A
// result of 0 types nothing, whether it comes from 0, from 256 or from no digits.
TEST(DesktopKeyboard, AltWithKeypadDigitsTypesTheCharacterWhenAltIsLetGo) {
  const std::vector<AltEntryCase> cases = {
      {{SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_5}, true, 0x0041},
      {{SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_5}, false, 0x0041},                    // by position, Num Lock or not
      {{SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_1}, true, 0x0041},  // mod 256
      {{SDL_SCANCODE_KP_0, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_5}, false, 0x00FF},
      {{SDL_SCANCODE_KP_0}, false, std::nullopt},
      {{SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6}, true, std::nullopt},
      {{}, true, std::nullopt},
  };
  for (const AltEntryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.digits.size() << " digits, num " << c.num);
    DesktopKeyboard k;
    k.SetLocks(false, c.num, false);
    k.Press(SDL_SCANCODE_LALT, false);
    for (SDL_Scancode digit : c.digits) EXPECT_FALSE(k.Press(digit, false));
    // Alt repeats while it is held, and that must not clear the digits typed so far.
    k.Press(SDL_SCANCODE_LALT, true);
    const uint8_t locks = c.num ? kNum : 0;
    EXPECT_EQ(k.ShiftFlags(), kAlt | locks);  // the digits toggled no Insert
    // The key carries the flags as they are after the release: the locks, without kAlt.
    const auto got = k.Release(SDL_SCANCODE_LALT);
    EXPECT_EQ(Describe(got), c.code ? Describe(*c.code, locks) : "nothing");
  }
}

TEST(DesktopKeyboard, AltEntryEndsOnlyWithTheLastAltAndAnotherKeyCancelsIt) {
  DesktopKeyboard k;
  k.Press(SDL_SCANCODE_LALT, false);
  k.Press(SDL_SCANCODE_RALT, false);
  k.Press(SDL_SCANCODE_KP_6, false);
  k.Press(SDL_SCANCODE_LSHIFT, false);  // modifiers do not cancel
  k.Press(SDL_SCANCODE_KP_6, false);
  // Left Alt is still down, so the number is kept until the next release: 6, 6 is 66 = 0x42.
  EXPECT_FALSE(k.Release(SDL_SCANCODE_RALT));
  EXPECT_EQ(Describe(k.Release(SDL_SCANCODE_LALT)), Describe(0x0042, kLShift));
  k.Release(SDL_SCANCODE_LSHIFT);

  k.Press(SDL_SCANCODE_LALT, false);
  k.Press(SDL_SCANCODE_KP_6, false);
  // X gives its own Alt code and drops the 6, so letting Alt go afterwards types nothing.
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_X, false)), Describe(0x2D00, kAlt));
  EXPECT_FALSE(k.Release(SDL_SCANCODE_LALT));
  // Digits after the cancelling key start a new value.
  k.Press(SDL_SCANCODE_LALT, false);
  k.Press(SDL_SCANCODE_KP_9, false);
  // This key drops the 9. Were it kept, 965 mod 256 would give 0xC5 instead of 0x41.
  k.Press(SDL_SCANCODE_GRAVE, false);
  k.Press(SDL_SCANCODE_KP_6, false);
  k.Press(SDL_SCANCODE_KP_5, false);
  EXPECT_EQ(Describe(k.Release(SDL_SCANCODE_LALT)), Describe(0x0041, 0));
}

TEST(DesktopKeyboard, ReleaseAllLeavesNoHeldKeyOrAltEntryButKeepsTheLocks) {
  DesktopKeyboard k;
  k.SetLocks(true, false, false);
  k.Press(SDL_SCANCODE_LALT, false);
  k.Press(SDL_SCANCODE_RSHIFT, false);
  k.Press(SDL_SCANCODE_LCTRL, false);
  k.Press(SDL_SCANCODE_KP_6, false);
  k.Press(SDL_SCANCODE_KP_5, false);
  // Called with 65 already typed and Alt, Shift and Ctrl down, so both the entry and the held keys
  // have to go.
  k.ReleaseAll();
  EXPECT_EQ(k.ShiftFlags(), kCaps);
  // A late release of Alt finds nothing to finish and must not type the 'A' that 65 stood for.
  EXPECT_FALSE(k.Release(SDL_SCANCODE_LALT));
  // Alt pressed and let go again types nothing from before.
  k.Press(SDL_SCANCODE_LALT, false);
  EXPECT_FALSE(k.Release(SDL_SCANCODE_LALT));
  // The capital comes from Caps Lock alone; a Shift still counted as held would turn it into 'a',
  // 0x1E61.
  EXPECT_EQ(Describe(k.Press(SDL_SCANCODE_A, false)), Describe(0x1E41, kCaps));
}

}  // namespace
