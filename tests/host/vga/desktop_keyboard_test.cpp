/*
 * Checks the translation of desktop key events, given by key position, into the key codes and
 * shift flags a PC BIOS would deliver. A keyboard object keeps the held modifiers, the lock and
 * Insert states and a number being typed with Alt; presses and releases change that state and may
 * return a key. Order therefore matters: locks are set and modifiers pressed before the key under
 * test, and a character typed by number comes only from the release of Alt. The caller says
 * whether a press is an auto-repeat.
 */
#include "host/vga/desktop_keyboard.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace {

using host::DesktopKeyboard;
using host::KeyPosition;

// These are the bits of the BIOS shift flag byte. The low four follow keys while they are held.
// Each Shift has a bit of its own, while left and right Ctrl share one, as do the two Alts.
constexpr uint8_t kRShift = 0x01, kLShift = 0x02, kCtrl = 0x04, kAlt = 0x08;
// The high four are toggles, which outlast the key press that changed them.
constexpr uint8_t kScroll = 0x10, kNum = 0x20, kCaps = 0x40, kIns = 0x80;

// Keys are compared as text so that a failure prints code and flags in hex, and so that no key at
// all differs from a key whose code is 0000, which is Ctrl-Break.
std::string Describe(const std::optional<pc::BiosKey>& key) {
  if (!key) return "nothing";
  char text[32];
  std::snprintf(text, sizeof text, "%04X flags %02X", key->code, key->shiftFlags);
  return text;
}

std::string Describe(uint16_t code, uint8_t flags) { return Describe(pc::BiosKey{code, flags}); }

// One press to check: the locks are set, the held keys go down in order, then the key itself. The
// high byte of a code is the scan code and the low byte the character, so 0x1E61 is scan code 1E
// with 'a'. Fields left out mean no flags and no locks.
struct KeyCase {
  std::vector<KeyPosition> held;
  KeyPosition key;
  std::optional<uint16_t> code;  // nothing: the key gives nothing
  uint8_t flags = 0;             // with the flags it carries
  bool caps = false;
  bool num = false;
};

// Function keys show how a modifier picks a separate run of scan codes: with Shift the run starts
// at 54h, so F10 is 54h + 9 = 5Dh; with Ctrl it starts at 5Eh, so F5 is 62h; with Alt it starts at
// 68h, so F10 is 71h. The character byte is 0 for all of these.
TEST(DesktopKeyboard, KeysWithModifiersAndLocksGiveTheirBiosCodes) {
  const std::vector<KeyCase> cases = {
      // Letters: Shift either side, Caps Lock inverting it.
      {{}, KeyPosition::kA, 0x1E61},
      {{KeyPosition::kLeftShift}, KeyPosition::kA, 0x1E41, kLShift},
      {{KeyPosition::kRightShift}, KeyPosition::kZ, 0x2C5A, kRShift},
      {{}, KeyPosition::kQ, 0x1051, kCaps, true},
      {{KeyPosition::kLeftShift}, KeyPosition::kQ, 0x1071, kLShift | kCaps, true},
      // Digits and punctuation: Shift by position, Caps Lock leaves them alone.
      {{}, KeyPosition::k1, 0x0231, kCaps, true},
      {{KeyPosition::kLeftShift}, KeyPosition::k2, 0x0340, kLShift},
      {{KeyPosition::kRightShift}, KeyPosition::k0, 0x0B29, kRShift},
      {{KeyPosition::kLeftShift}, KeyPosition::kSlash, 0x353F, kLShift | kCaps, true},
      {{KeyPosition::kLeftShift}, KeyPosition::kApostrophe, 0x2822, kLShift},
      {{}, KeyPosition::kGrave, 0x2960},
      {{}, KeyPosition::kNonUsHash, 0x2B5C},
      {{KeyPosition::kLeftShift}, KeyPosition::kEquals, 0x0D2B, kLShift},
      // Ctrl and Alt with character keys, and the ones they drop.
      {{KeyPosition::kLeftCtrl}, KeyPosition::kC, 0x2E03, kCtrl},
      {{KeyPosition::kRightCtrl}, KeyPosition::kLeftBracket, 0x1A1B, kCtrl},
      {{KeyPosition::kLeftCtrl}, KeyPosition::k6, 0x071E, kCtrl},
      {{KeyPosition::kLeftCtrl}, KeyPosition::k1, std::nullopt},
      {{KeyPosition::kLeftAlt}, KeyPosition::kX, 0x2D00, kAlt},
      {{KeyPosition::kRightAlt}, KeyPosition::k1, 0x7800, kAlt},
      {{KeyPosition::kLeftAlt}, KeyPosition::kSlash, std::nullopt},
      {{KeyPosition::kLeftAlt}, KeyPosition::kSpace, 0x3920, kAlt},
      // Function keys.
      {{}, KeyPosition::kF1, 0x3B00},
      {{KeyPosition::kRightShift}, KeyPosition::kF10, 0x5D00, kRShift},
      {{KeyPosition::kLeftCtrl}, KeyPosition::kF5, 0x6200, kCtrl},
      {{KeyPosition::kLeftAlt}, KeyPosition::kF10, 0x7100, kAlt},
      {{}, KeyPosition::kF11, std::nullopt},
      {{}, KeyPosition::kF12, std::nullopt},
      // Enter, Tab, Backspace, Esc.
      {{KeyPosition::kLeftCtrl}, KeyPosition::kEnter, 0x1C0A, kCtrl},
      {{KeyPosition::kLeftAlt}, KeyPosition::kEnter, std::nullopt},
      {{KeyPosition::kLeftShift}, KeyPosition::kTab, 0x0F00, kLShift},
      {{KeyPosition::kLeftCtrl}, KeyPosition::kTab, std::nullopt},
      {{KeyPosition::kLeftCtrl}, KeyPosition::kBackspace, 0x0E7F, kCtrl},
      {{KeyPosition::kLeftAlt}, KeyPosition::kEscape, std::nullopt},
      // Grey keys are cursor keys whatever Num Lock says.
      {{}, KeyPosition::kHome, 0x4700, kNum, false, true},
      {{KeyPosition::kLeftShift}, KeyPosition::kUp, 0x4800, kLShift},
      {{KeyPosition::kRightCtrl}, KeyPosition::kLeft, 0x7300, kCtrl},
      {{KeyPosition::kLeftCtrl}, KeyPosition::kDown, std::nullopt},
      {{KeyPosition::kLeftCtrl}, KeyPosition::kDelete, std::nullopt},
      {{KeyPosition::kLeftAlt}, KeyPosition::kPageUp, std::nullopt},
      // The keypad: digits when Num Lock differs from Shift, else edit keys; Ctrl makes edit keys.
      {{}, KeyPosition::kKeypad7, 0x4737, kNum, false, true},
      {{}, KeyPosition::kKeypad7, 0x4700},
      {{KeyPosition::kRightShift}, KeyPosition::kKeypad7, 0x4700, kRShift | kNum, false, true},
      {{KeyPosition::kLeftShift}, KeyPosition::kKeypad7, 0x4737, kLShift},
      {{}, KeyPosition::kKeypad5, 0x4C35, kNum, false, true},
      {{}, KeyPosition::kKeypad5, std::nullopt},
      {{}, KeyPosition::kKeypadPeriod, 0x532E, kNum, false, true},
      {{}, KeyPosition::kKeypadPeriod, 0x5300},
      {{KeyPosition::kLeftCtrl}, KeyPosition::kKeypad4, 0x7300, kCtrl | kNum, false, true},
      // Keypad operators and Enter, with or without Num Lock.
      {{}, KeyPosition::kKeypadDivide, 0x352F},
      {{}, KeyPosition::kKeypadMultiply, 0x372A, kNum, false, true},
      {{KeyPosition::kLeftShift}, KeyPosition::kKeypadMinus, 0x4A2D, kLShift},
      {{}, KeyPosition::kKeypadPlus, 0x4E2B},
      {{KeyPosition::kLeftCtrl}, KeyPosition::kKeypadPlus, std::nullopt},
      {{}, KeyPosition::kKeypadEnter, 0x1C0D, kNum, false, true},
      {{KeyPosition::kLeftCtrl}, KeyPosition::kKeypadEnter, 0x1C0A, kCtrl},
      {{KeyPosition::kLeftAlt}, KeyPosition::kKeypadEnter, std::nullopt},
      // Ctrl+Pause is Ctrl-Break; keys the BIOS has no code for give nothing.
      {{KeyPosition::kRightCtrl}, KeyPosition::kPause, 0x0000, kCtrl},
      {{}, KeyPosition::kPause, std::nullopt},
      {{}, KeyPosition::kPrintScreen, std::nullopt},
      {{}, KeyPosition::kSysReq, std::nullopt},
      {{}, KeyPosition::kLeftGui, std::nullopt},
      {{}, KeyPosition::kApplication, std::nullopt},
      {{}, KeyPosition::kNone, std::nullopt},
  };
  for (const KeyCase& c : cases) {
    // The cases share the same assertions, so the trace tells which one failed.
    SCOPED_TRACE(testing::Message() << "key position " << static_cast<int>(c.key) << " with " << c.held.size()
                                    << " held, caps " << c.caps << " num " << c.num);
    // A new keyboard for each case keeps held keys and locks from leaking into the next.
    DesktopKeyboard keyboard;
    // The arguments are Caps, Num and Scroll Lock, in that order.
    keyboard.SetLocks(c.caps, c.num, false);
    // A modifier changes only the flags and must not itself give a key.
    for (KeyPosition modifier : c.held) EXPECT_FALSE(keyboard.Press(modifier, false));
    const auto got = keyboard.Press(c.key, false);
    // The flags of a case count only when it expects a code; otherwise the result must be nothing.
    EXPECT_EQ(Describe(got), c.code ? Describe(*c.code, c.flags) : "nothing");
  }
}

TEST(DesktopKeyboard, FlagByteFollowsEachShiftCtrlAndAltKey) {
  DesktopKeyboard k;
  k.Press(KeyPosition::kLeftShift, false);
  EXPECT_EQ(k.ShiftFlags(), kLShift);
  k.Press(KeyPosition::kRightShift, false);
  EXPECT_EQ(k.ShiftFlags(), kLShift | kRShift);
  // Letting go of the left Shift clears its own bit only, since the right one is still down.
  k.Release(KeyPosition::kLeftShift);
  EXPECT_EQ(k.ShiftFlags(), kRShift);
  k.Release(KeyPosition::kRightShift);
  // Either Ctrl or Alt sets its bit until both are up.
  k.Press(KeyPosition::kLeftCtrl, false);
  k.Press(KeyPosition::kRightCtrl, false);
  k.Press(KeyPosition::kLeftAlt, false);
  k.Press(KeyPosition::kRightAlt, false);
  // One Ctrl and one Alt go up, from opposite sides, so each shared bit must be kept by the
  // partner still held.
  k.Release(KeyPosition::kLeftCtrl);
  k.Release(KeyPosition::kRightAlt);
  EXPECT_EQ(k.ShiftFlags(), kCtrl | kAlt);
  k.Release(KeyPosition::kRightCtrl);
  k.Release(KeyPosition::kLeftAlt);
  EXPECT_EQ(k.ShiftFlags(), 0);
}

TEST(DesktopKeyboard, LocksAndInsertToggleOnPressButNotOnRepeat) {
  DesktopKeyboard k;
  k.SetLocks(true, false, true);
  EXPECT_EQ(k.ShiftFlags(), kCaps | kScroll);
  // The first press turns Num Lock on. If the repeat or the release toggled it too, the flags
  // checked below would lack the Num bit.
  EXPECT_FALSE(k.Press(KeyPosition::kNumLock, false));
  EXPECT_FALSE(k.Press(KeyPosition::kNumLock, true));
  EXPECT_FALSE(k.Release(KeyPosition::kNumLock));
  // Caps and Scroll Lock were on, so one press of each turns them off and leaves Num Lock alone in
  // the flags.
  k.Press(KeyPosition::kCapsLock, false);
  k.Press(KeyPosition::kScrollLock, false);
  EXPECT_EQ(k.ShiftFlags(), kNum);

  // Insert gives its key carrying the new state; a repeat gives it again without toggling.
  EXPECT_EQ(Describe(k.Press(KeyPosition::kInsert, false)), Describe(0x5200, kIns | kNum));
  // Toggling on the repeat would drop the Insert bit from this key.
  EXPECT_EQ(Describe(k.Press(KeyPosition::kInsert, true)), Describe(0x5200, kIns | kNum));
  // Keypad 0 is Insert only when it is not a digit.
  EXPECT_EQ(Describe(k.Press(KeyPosition::kKeypad0, false)), Describe(0x5230, kIns | kNum));
  // With Num Lock off, keypad 0 acts as Insert. Insert was on from before, so this press turns it
  // off and the key carries flags of 0.
  k.Press(KeyPosition::kNumLock, false);
  EXPECT_EQ(Describe(k.Press(KeyPosition::kKeypad0, false)), Describe(0x5200, 0));
  // The Insert state is the BIOS's own: the desktop's locks leave it.
  k.Press(KeyPosition::kInsert, false);
  // Only the lock bits are replaced: Num comes on here, and Insert stays on from the press above.
  k.SetLocks(false, true, false);
  EXPECT_EQ(k.ShiftFlags(), kIns | kNum);
}

TEST(DesktopKeyboard, AutoRepeatRetypesCharacterAndCursorKeysButNotCtrlBreak) {
  DesktopKeyboard k;
  // A Shift first seen as a repeat still counts as held, as the flags of the next key show.
  k.Press(KeyPosition::kLeftShift, true);
  EXPECT_EQ(Describe(k.Press(KeyPosition::kK, false)), Describe(0x254B, kLShift));
  EXPECT_EQ(Describe(k.Press(KeyPosition::kK, true)), Describe(0x254B, kLShift));
  // Nor does a cursor key need an earlier first press: the repeat alone gives its code.
  EXPECT_EQ(Describe(k.Press(KeyPosition::kRight, true)), Describe(0x4D00, kLShift));
  // Ctrl-Break only once for a held Pause.
  k.Press(KeyPosition::kLeftCtrl, false);
  // The code 0000 is a real key here, not an absent one.
  EXPECT_EQ(Describe(k.Press(KeyPosition::kPause, false)), Describe(0x0000, kLShift | kCtrl));
  EXPECT_FALSE(k.Press(KeyPosition::kPause, true));
}

// A number typed on the keypad while Alt is held, and the key its release should give. The scan
// code byte of that key is 0; only the character byte is filled.
struct AltEntryCase {
  std::vector<KeyPosition> digits;
  bool num;
  std::optional<uint16_t> code;
};

// Each digit is added as value * 10 + digit, kept to one byte: 6 then 5 gives 65, which is 41h,
// and 321 gives 321 - 256 = 65 as well. A result of 0 types nothing, whether from a single 0, from
// 256 or from no digits, so it cannot be told from no entry.
TEST(DesktopKeyboard, AltWithKeypadDigitsTypesTheCharacterWhenAltIsLetGo) {
  const std::vector<AltEntryCase> cases = {
      {{KeyPosition::kKeypad6, KeyPosition::kKeypad5}, true, 0x0041},
      {{KeyPosition::kKeypad6, KeyPosition::kKeypad5}, false, 0x0041},  // by position, Num Lock or not
      {{KeyPosition::kKeypad3, KeyPosition::kKeypad2, KeyPosition::kKeypad1}, true, 0x0041},  // mod 256
      {{KeyPosition::kKeypad0, KeyPosition::kKeypad2, KeyPosition::kKeypad5, KeyPosition::kKeypad5}, false, 0x00FF},
      {{KeyPosition::kKeypad0}, false, std::nullopt},
      {{KeyPosition::kKeypad2, KeyPosition::kKeypad5, KeyPosition::kKeypad6}, true, std::nullopt},
      {{}, true, std::nullopt},
  };
  for (const AltEntryCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.digits.size() << " digits, num " << c.num);
    DesktopKeyboard k;
    k.SetLocks(false, c.num, false);
    k.Press(KeyPosition::kLeftAlt, false);
    // While Alt is down the digits only build the number; none gives a key of its own.
    for (KeyPosition digit : c.digits) EXPECT_FALSE(k.Press(digit, false));
    // A held Alt repeats on the desktop, and that repeat must not clear the number typed so far.
    k.Press(KeyPosition::kLeftAlt, true);
    const uint8_t locks = c.num ? kNum : 0;
    EXPECT_EQ(k.ShiftFlags(), kAlt | locks);  // the digits toggled no Insert
    const auto got = k.Release(KeyPosition::kLeftAlt);
    // The typed key carries the flags as they are after the release, so the locks are there but
    // Alt's bit is gone.
    EXPECT_EQ(Describe(got), c.code ? Describe(*c.code, locks) : "nothing");
  }
}

TEST(DesktopKeyboard, AltEntryEndsOnlyWithTheLastAltAndAnotherKeyCancelsIt) {
  DesktopKeyboard k;
  k.Press(KeyPosition::kLeftAlt, false);
  k.Press(KeyPosition::kRightAlt, false);
  // The two sixes make 66, or 42h, although a Shift goes down between them.
  k.Press(KeyPosition::kKeypad6, false);
  k.Press(KeyPosition::kLeftShift, false);  // modifiers do not cancel
  k.Press(KeyPosition::kKeypad6, false);
  // The left Alt is still held, so the number is kept until that one goes up too.
  EXPECT_FALSE(k.Release(KeyPosition::kRightAlt));
  EXPECT_EQ(Describe(k.Release(KeyPosition::kLeftAlt)), Describe(0x0042, kLShift));
  k.Release(KeyPosition::kLeftShift);

  k.Press(KeyPosition::kLeftAlt, false);
  k.Press(KeyPosition::kKeypad6, false);
  // X gives its normal Alt code and drops the 6, so the release that follows types nothing.
  EXPECT_EQ(Describe(k.Press(KeyPosition::kX, false)), Describe(0x2D00, kAlt));
  EXPECT_FALSE(k.Release(KeyPosition::kLeftAlt));
  // Digits after the cancelling key start a new value.
  k.Press(KeyPosition::kLeftAlt, false);
  // The 9 has to be forgotten at the cancelling key. Had it stayed, 965 would leave 965 - 768 =
  // 197, or C5h, instead of the 41h expected below.
  k.Press(KeyPosition::kKeypad9, false);
  k.Press(KeyPosition::kGrave, false);
  k.Press(KeyPosition::kKeypad6, false);
  k.Press(KeyPosition::kKeypad5, false);
  EXPECT_EQ(Describe(k.Release(KeyPosition::kLeftAlt)), Describe(0x0041, 0));
}

TEST(DesktopKeyboard, ReleaseAllLeavesNoHeldKeyOrAltEntryButKeepsTheLocks) {
  DesktopKeyboard k;
  k.SetLocks(true, false, false);
  k.Press(KeyPosition::kLeftAlt, false);
  k.Press(KeyPosition::kRightShift, false);
  k.Press(KeyPosition::kLeftCtrl, false);
  k.Press(KeyPosition::kKeypad6, false);
  k.Press(KeyPosition::kKeypad5, false);
  // Clears held modifiers and the half-typed 65 together, without typing it. The tests that follow
  // show that neither comes back with later key events.
  k.ReleaseAll();
  // Caps Lock is a toggle, not a held key, so it survives.
  EXPECT_EQ(k.ShiftFlags(), kCaps);
  // A release can still arrive for an Alt already treated as up; it must give nothing.
  EXPECT_FALSE(k.Release(KeyPosition::kLeftAlt));
  // Alt pressed and let go again types nothing from before.
  k.Press(KeyPosition::kLeftAlt, false);
  EXPECT_FALSE(k.Release(KeyPosition::kLeftAlt));
  // Capital A comes from Caps Lock alone. A Shift still counted as held would invert it to 'a',
  // 61h, and set its own flag.
  EXPECT_EQ(Describe(k.Press(KeyPosition::kA, false)), Describe(0x1E41, kCaps));
}

}  // namespace
