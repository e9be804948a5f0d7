/*
 * Turns key positions into BIOS keys by trying a series of lookup functions, each of which answers
 * 0 or nothing for a key that is not its own. Press first lets modifiers and locks change the held
 * state, then collects Alt digits, and only then looks a key up under the current flags. Release
 * yields a key only when the last held Alt goes up after digits. ShiftFlags builds the flag byte
 * from the held keys and toggles_, and both paths stamp it on the key they return.
 */
#include "host/vga/desktop_keyboard.h"

#include "pc/seam/keyboard_layout.h"

namespace host {
namespace {

// These bits share one byte with the held-key bits of pc::shift, so toggles_ can be ORed straight
// into the flags.
constexpr uint8_t kScrollLock = 0x10;
constexpr uint8_t kNumLock = 0x20;
constexpr uint8_t kCapsLock = 0x40;
constexpr uint8_t kInsert = 0x80;

pc::Modifiers ModifiersOf(uint8_t flags) {
  pc::Modifiers m;
  m.shift = (flags & (pc::shift::kLeftShift | pc::shift::kRightShift)) != 0;
  m.ctrl = (flags & pc::shift::kCtrl) != 0;
  m.alt = (flags & pc::shift::kAlt) != 0;
  return m;
}

// The 0 for other keys doubles as "not a lock key", which IsLockKey and Press both test.
uint8_t LockBit(KeyPosition key) {
  switch (key) {
    case KeyPosition::kScrollLock: return kScrollLock;
    case KeyPosition::kNumLock: return kNumLock;
    case KeyPosition::kCapsLock: return kCapsLock;
    default: return 0;
  }
}

}  // namespace

bool IsLockKey(KeyPosition key) { return LockBit(key) != 0; }

namespace {

// The unshifted character a key types on a US keyboard, or 0.
char CharacterOf(KeyPosition key) {
  // Counts on the letters standing consecutively in KeyPosition: kC is 2 past kA and gives 'c'.
  // The digits run from k1 to k9 the same way, with k0 handled apart.
  if (key >= KeyPosition::kA && key <= KeyPosition::kZ) return static_cast<char>('a' + (key - KeyPosition::kA));
  if (key >= KeyPosition::k1 && key <= KeyPosition::k9) return static_cast<char>('1' + (key - KeyPosition::k1));
  switch (key) {
    case KeyPosition::k0: return '0';
    case KeyPosition::kSpace: return ' ';
    case KeyPosition::kMinus: return '-';
    case KeyPosition::kEquals: return '=';
    case KeyPosition::kLeftBracket: return '[';
    case KeyPosition::kRightBracket: return ']';
    // An ISO keyboard's key beside Enter sits where the US backslash does, with the same scan code.
    case KeyPosition::kBackslash:
    case KeyPosition::kNonUsHash: return '\\';
    case KeyPosition::kSemicolon: return ';';
    case KeyPosition::kApostrophe: return '\'';
    case KeyPosition::kGrave: return '`';
    case KeyPosition::kComma: return ',';
    case KeyPosition::kPeriod: return '.';
    case KeyPosition::kSlash: return '/';
    default: return 0;
  }
}

std::optional<pc::Key> NamedKeyOf(KeyPosition key) {
  if (key >= KeyPosition::kF1 && key <= KeyPosition::kF12) return pc::FunctionKey(key - KeyPosition::kF1 + 1);
  switch (key) {
    case KeyPosition::kEnter:
    case KeyPosition::kKeypadEnter: return pc::Key::kEnter;
    case KeyPosition::kTab: return pc::Key::kTab;
    case KeyPosition::kBackspace: return pc::Key::kBackspace;
    case KeyPosition::kEscape: return pc::Key::kEscape;
    case KeyPosition::kUp: return pc::Key::kUp;
    case KeyPosition::kDown: return pc::Key::kDown;
    case KeyPosition::kLeft: return pc::Key::kLeft;
    case KeyPosition::kRight: return pc::Key::kRight;
    case KeyPosition::kHome: return pc::Key::kHome;
    case KeyPosition::kEnd: return pc::Key::kEnd;
    case KeyPosition::kPageUp: return pc::Key::kPageUp;
    case KeyPosition::kPageDown: return pc::Key::kPageDown;
    case KeyPosition::kInsert: return pc::Key::kInsert;
    case KeyPosition::kDelete: return pc::Key::kDelete;
    default: return std::nullopt;
  }
}

// A keypad digit (or its point) by position: the digit and the edit key it is without Num Lock.
struct KeypadKey {
  // '.' marks the point key, which Press keeps out of Alt entry.
  char digit;
  pc::Key edit;
};

std::optional<KeypadKey> KeypadKeyOf(KeyPosition key) {
  switch (key) {
    case KeyPosition::kKeypad0: return KeypadKey{'0', pc::Key::kInsert};
    case KeyPosition::kKeypad1: return KeypadKey{'1', pc::Key::kEnd};
    case KeyPosition::kKeypad2: return KeypadKey{'2', pc::Key::kDown};
    case KeyPosition::kKeypad3: return KeypadKey{'3', pc::Key::kPageDown};
    case KeyPosition::kKeypad4: return KeypadKey{'4', pc::Key::kLeft};
    case KeyPosition::kKeypad5: return KeypadKey{'5', pc::Key::kKeypadCentre};
    case KeyPosition::kKeypad6: return KeypadKey{'6', pc::Key::kRight};
    case KeyPosition::kKeypad7: return KeypadKey{'7', pc::Key::kHome};
    case KeyPosition::kKeypad8: return KeypadKey{'8', pc::Key::kUp};
    case KeyPosition::kKeypad9: return KeypadKey{'9', pc::Key::kPageUp};
    case KeyPosition::kKeypadPeriod: return KeypadKey{'.', pc::Key::kDelete};
    default: return std::nullopt;
  }
}

// The keypad keys that type the same with or without Num Lock.
char KeypadOperatorOf(KeyPosition key) {
  switch (key) {
    case KeyPosition::kKeypadDivide: return '/';
    case KeyPosition::kKeypadMultiply: return '*';
    case KeyPosition::kKeypadMinus: return '-';
    case KeyPosition::kKeypadPlus: return '+';
    default: return 0;
  }
}

// The BIOS takes Ctrl before Num Lock: Ctrl with a keypad digit is Ctrl with its edit key.
bool KeypadIsNumeric(uint8_t flags) {
  const pc::Modifiers m = ModifiersOf(flags);
  // Num Lock and Shift cancel out: either alone gives digits, while both or neither give the edit
  // keys.
  return !m.ctrl && ((flags & kNumLock) != 0) != m.shift;
}

bool IsInsertKey(KeyPosition key, uint8_t flags) {
  // Keypad 0 counts as Insert only while it acts as an edit key; when it types '0' the Insert
  // state must stay as it is.
  return key == KeyPosition::kInsert || (key == KeyPosition::kKeypad0 && !KeypadIsNumeric(flags));
}

std::optional<pc::BiosKey> KeyFor(KeyPosition key, uint8_t flags) {
  const pc::Modifiers m = ModifiersOf(flags);
  if (const char c = CharacterOf(key)) {
    pc::Modifiers typed = m;
    // Caps Lock reverses Shift for letters only, so with both on, A types 'a' while 1 still
    // follows Shift alone. The change is made to a copy.
    if (c >= 'a' && c <= 'z' && (flags & kCapsLock) != 0) typed.shift = !typed.shift;
    return pc::BiosKeyForCharacter(static_cast<uint8_t>(c), typed);
  }
  if (const auto named = NamedKeyOf(key)) return pc::BiosKeyFor(*named, m);
  if (const char op = KeypadOperatorOf(key)) return pc::BiosKeyForKeypad(op, m);
  if (const auto pad = KeypadKeyOf(key)) {
    if (KeypadIsNumeric(flags)) return pc::BiosKeyForKeypad(pad->digit, m);
    return pc::BiosKeyFor(pad->edit, m);
  }
  if (key == KeyPosition::kPause && m.ctrl) return pc::BiosKey{0x0000, flags};  // Ctrl-Break
  return std::nullopt;
}

}  // namespace

void DesktopKeyboard::SetLocks(bool capsLock, bool numLock, bool scrollLock) {
  // Insert is carried over because the arguments say nothing about it.
  toggles_ = static_cast<uint8_t>((toggles_ & kInsert) | (capsLock ? kCapsLock : 0) | (numLock ? kNumLock : 0) |
                                  (scrollLock ? kScrollLock : 0));
}

bool DesktopKeyboard::Hold(KeyPosition key, bool down) {
  switch (key) {
    case KeyPosition::kLeftShift: leftShift_ = down; return true;
    case KeyPosition::kRightShift: rightShift_ = down; return true;
    case KeyPosition::kLeftCtrl: leftCtrl_ = down; return true;
    case KeyPosition::kRightCtrl: rightCtrl_ = down; return true;
    case KeyPosition::kLeftAlt: leftAlt_ = down; return true;
    case KeyPosition::kRightAlt: rightAlt_ = down; return true;
    default: return false;
  }
}

std::optional<pc::BiosKey> DesktopKeyboard::Press(KeyPosition key, bool repeat) {
  // Modifiers return before the Alt code is touched, so pressing Shift in the middle of one
  // doesn't discard it.
  if (Hold(key, true)) return std::nullopt;
  if (const uint8_t lock = LockBit(key)) {
    // Without the repeat test, a lock key held down would flip back and forth.
    if (!repeat) toggles_ ^= lock;
    return std::nullopt;
  }
  if (AltHeld()) {
    // Alt takes the keypad digits by position, whatever Num Lock says.
    const auto pad = KeypadKeyOf(key);
    if (pad && pad->digit != '.') {
      // Each digit shifts the value one decimal place, modulo 256: 6 then 5 gives 65, while 3, 0,
      // 0 gives 300, kept as 44.
      altEntry_ = static_cast<uint8_t>(altEntry_.value_or(0) * 10 + (pad->digit - '0'));
      return std::nullopt;
    }
    // Another key pressed under Alt, the keypad point included, abandons the digits typed so far.
    altEntry_.reset();
  }
  // Ctrl-Break stops the program; a held Pause must not send it over and over.
  if (key == KeyPosition::kPause && repeat) return std::nullopt;
  // Toggled before the lookup, so that the key returned already carries the new Insert state.
  if (!repeat && IsInsertKey(key, ShiftFlags())) toggles_ ^= kInsert;
  auto bios = KeyFor(key, ShiftFlags());
  // Replaces the flags from the lookup with the real ones, so the Shift reversed for Caps Lock
  // never shows in them.
  if (bios) bios->shiftFlags = ShiftFlags();
  return bios;
}

std::optional<pc::BiosKey> DesktopKeyboard::Release(KeyPosition key) {
  // Read before Hold clears the key, since only the change from held to not held ends an Alt code.
  // With both Alts down, letting go of one keeps the digits waiting.
  const bool altWasHeld = AltHeld();
  Hold(key, false);
  if (!altWasHeld || AltHeld() || !altEntry_) return std::nullopt;
  const uint8_t value = *altEntry_;
  altEntry_.reset();
  // A total of 0, from Alt+0 or from 256 wrapping round, types nothing.
  if (value == 0) return std::nullopt;
  // The character stands alone in the low byte, and the flags are read after the release, so Alt
  // is already clear in them.
  return pc::BiosKey{value, ShiftFlags()};
}

void DesktopKeyboard::ReleaseAll() {
  // toggles_ is left alone: locks and Insert are states, not held keys. Clearing altEntry_ keeps
  // half-typed digits from joining a later Alt code.
  leftShift_ = rightShift_ = leftCtrl_ = rightCtrl_ = leftAlt_ = rightAlt_ = false;
  altEntry_.reset();
}

uint8_t DesktopKeyboard::ShiftFlags() const {
  return static_cast<uint8_t>(toggles_ | (rightShift_ ? pc::shift::kRightShift : 0) |
                              (leftShift_ ? pc::shift::kLeftShift : 0) |
                              (leftCtrl_ || rightCtrl_ ? pc::shift::kCtrl : 0) | (AltHeld() ? pc::shift::kAlt : 0));
}

}  // namespace host
