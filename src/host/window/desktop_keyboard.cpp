/*
 * Turns SDL key presses and releases into BIOS keys, keeping the held shift keys, the lock toggles
 * and a half-typed Alt code between events. Press first settles keys that only change this state,
 * then Alt with keypad digits, and looks up the rest by position under the flags ShiftFlags
 * builds. Release yields a key only when the last Alt goes up after digits were typed. Presses and
 * releases must therefore both be passed in; ReleaseAll stands in for releases that got lost, and
 * SetLocks takes over the desktop's locks.
 */
#include "host/window/desktop_keyboard.h"

#include "pc/keyboard_layout.h"

namespace window {
namespace {

// These bits share one byte with the held-key bits of pc::shift: ShiftFlags ORs the two sets
// together, so they must not overlap.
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

uint8_t LockBit(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_SCROLLLOCK: return kScrollLock;
    case SDL_SCANCODE_NUMLOCKCLEAR: return kNumLock;
    case SDL_SCANCODE_CAPSLOCK: return kCapsLock;
    default: return 0;
  }
}

// The unshifted character a key types on a US keyboard, or 0.
char CharacterOf(SDL_Scancode key) {
  if (key >= SDL_SCANCODE_A && key <= SDL_SCANCODE_Z) return static_cast<char>('a' + (key - SDL_SCANCODE_A));
  // SDL numbers the 0 key after 9, not before 1, so it falls outside this run and has its own case
  // below.
  if (key >= SDL_SCANCODE_1 && key <= SDL_SCANCODE_9) return static_cast<char>('1' + (key - SDL_SCANCODE_1));
  switch (key) {
    case SDL_SCANCODE_0: return '0';
    case SDL_SCANCODE_SPACE: return ' ';
    case SDL_SCANCODE_MINUS: return '-';
    case SDL_SCANCODE_EQUALS: return '=';
    case SDL_SCANCODE_LEFTBRACKET: return '[';
    case SDL_SCANCODE_RIGHTBRACKET: return ']';
    // An ISO keyboard's key beside Enter sits where the US backslash does, with the same scan code.
    case SDL_SCANCODE_BACKSLASH:
    case SDL_SCANCODE_NONUSHASH: return '\\';
    case SDL_SCANCODE_SEMICOLON: return ';';
    case SDL_SCANCODE_APOSTROPHE: return '\'';
    case SDL_SCANCODE_GRAVE: return '`';
    case SDL_SCANCODE_COMMA: return ',';
    case SDL_SCANCODE_PERIOD: return '.';
    case SDL_SCANCODE_SLASH: return '/';
    default: return 0;
  }
}

std::optional<pc::Key> NamedKeyOf(SDL_Scancode key) {
  // The function keys are consecutive, so F3 gives 2 + 1 = 3.
  if (key >= SDL_SCANCODE_F1 && key <= SDL_SCANCODE_F12) return pc::FunctionKey(key - SDL_SCANCODE_F1 + 1);
  switch (key) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return pc::Key::kEnter;
    case SDL_SCANCODE_TAB: return pc::Key::kTab;
    case SDL_SCANCODE_BACKSPACE: return pc::Key::kBackspace;
    case SDL_SCANCODE_ESCAPE: return pc::Key::kEscape;
    case SDL_SCANCODE_UP: return pc::Key::kUp;
    case SDL_SCANCODE_DOWN: return pc::Key::kDown;
    case SDL_SCANCODE_LEFT: return pc::Key::kLeft;
    case SDL_SCANCODE_RIGHT: return pc::Key::kRight;
    case SDL_SCANCODE_HOME: return pc::Key::kHome;
    case SDL_SCANCODE_END: return pc::Key::kEnd;
    case SDL_SCANCODE_PAGEUP: return pc::Key::kPageUp;
    case SDL_SCANCODE_PAGEDOWN: return pc::Key::kPageDown;
    case SDL_SCANCODE_INSERT: return pc::Key::kInsert;
    case SDL_SCANCODE_DELETE: return pc::Key::kDelete;
    default: return std::nullopt;
  }
}

// A keypad digit (or its point) by position: the digit and the edit key it is without Num Lock.
struct KeypadKey {
  char digit;
  pc::Key edit;
};

std::optional<KeypadKey> KeypadKeyOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_KP_0: return KeypadKey{'0', pc::Key::kInsert};
    case SDL_SCANCODE_KP_1: return KeypadKey{'1', pc::Key::kEnd};
    case SDL_SCANCODE_KP_2: return KeypadKey{'2', pc::Key::kDown};
    case SDL_SCANCODE_KP_3: return KeypadKey{'3', pc::Key::kPageDown};
    case SDL_SCANCODE_KP_4: return KeypadKey{'4', pc::Key::kLeft};
    case SDL_SCANCODE_KP_5: return KeypadKey{'5', pc::Key::kKeypadCentre};
    case SDL_SCANCODE_KP_6: return KeypadKey{'6', pc::Key::kRight};
    case SDL_SCANCODE_KP_7: return KeypadKey{'7', pc::Key::kHome};
    case SDL_SCANCODE_KP_8: return KeypadKey{'8', pc::Key::kUp};
    case SDL_SCANCODE_KP_9: return KeypadKey{'9', pc::Key::kPageUp};
    case SDL_SCANCODE_KP_PERIOD: return KeypadKey{'.', pc::Key::kDelete};
    default: return std::nullopt;
  }
}

// The keypad keys that type the same with or without Num Lock.
char KeypadOperatorOf(SDL_Scancode key) {
  switch (key) {
    case SDL_SCANCODE_KP_DIVIDE: return '/';
    case SDL_SCANCODE_KP_MULTIPLY: return '*';
    case SDL_SCANCODE_KP_MINUS: return '-';
    case SDL_SCANCODE_KP_PLUS: return '+';
    default: return 0;
  }
}

// The BIOS takes Ctrl before Num Lock: Ctrl with a keypad digit is Ctrl with its edit key.
bool KeypadIsNumeric(uint8_t flags) {
  const pc::Modifiers m = ModifiersOf(flags);
  // Shift inverts Num Lock: with both on, true != true is false, and keypad 7 is Home.
  return !m.ctrl && ((flags & kNumLock) != 0) != m.shift;
}

bool IsInsertKey(SDL_Scancode key, uint8_t flags) {
  return key == SDL_SCANCODE_INSERT || (key == SDL_SCANCODE_KP_0 && !KeypadIsNumeric(flags));
}

std::optional<pc::BiosKey> KeyFor(SDL_Scancode key, uint8_t flags) {
  const pc::Modifiers m = ModifiersOf(flags);
  if (const char c = CharacterOf(key)) {
    pc::Modifiers typed = m;
    // Caps Lock inverts Shift for letters alone: with both on, A types 'a', while the 1 key still
    // gives '!'.
    if (c >= 'a' && c <= 'z' && (flags & kCapsLock) != 0) typed.shift = !typed.shift;
    return pc::BiosKeyForCharacter(static_cast<uint8_t>(c), typed);
  }
  if (const auto named = NamedKeyOf(key)) return pc::BiosKeyFor(*named, m);
  if (const char op = KeypadOperatorOf(key)) return pc::BiosKeyForKeypad(op, m);
  if (const auto pad = KeypadKeyOf(key)) {
    if (KeypadIsNumeric(flags)) return pc::BiosKeyForKeypad(pad->digit, m);
    return pc::BiosKeyFor(pad->edit, m);
  }
  // Pause without Ctrl falls through and yields no key.
  if (key == SDL_SCANCODE_PAUSE && m.ctrl) return pc::BiosKey{0x0000, flags};  // Ctrl-Break
  return std::nullopt;
}

}  // namespace

void DesktopKeyboard::SetLocks(bool capsLock, bool numLock, bool scrollLock) {
  // The Insert state is kept, since the caller passes only the three locks.
  toggles_ = static_cast<uint8_t>((toggles_ & kInsert) | (capsLock ? kCapsLock : 0) | (numLock ? kNumLock : 0) |
                                  (scrollLock ? kScrollLock : 0));
}

// Each side is tracked by itself, so that letting go of one Shift while the other is down leaves
// Shift held. Answers whether the key was a shift key at all.
bool DesktopKeyboard::Hold(SDL_Scancode key, bool down) {
  switch (key) {
    case SDL_SCANCODE_LSHIFT: leftShift_ = down; return true;
    case SDL_SCANCODE_RSHIFT: rightShift_ = down; return true;
    case SDL_SCANCODE_LCTRL: leftCtrl_ = down; return true;
    case SDL_SCANCODE_RCTRL: rightCtrl_ = down; return true;
    case SDL_SCANCODE_LALT: leftAlt_ = down; return true;
    case SDL_SCANCODE_RALT: rightAlt_ = down; return true;
    default: return false;
  }
}

std::optional<pc::BiosKey> DesktopKeyboard::Press(SDL_Scancode key, bool repeat) {
  if (Hold(key, true)) return std::nullopt;
  if (const uint8_t lock = LockBit(key)) {
    // Auto-repeat of a held lock key must not flip the lock back and forth.
    if (!repeat) toggles_ ^= lock;
    return std::nullopt;
  }
  if (AltHeld()) {
    // Alt takes the keypad digits by position, whatever Num Lock says.
    const auto pad = KeypadKeyOf(key);
    if (pad && pad->digit != '.') {
      // The cast keeps the number modulo 256: typing 3, 2, 1 goes 3, 32, 321 - 256 = 65, which is
      // 'A'.
      altEntry_ = static_cast<uint8_t>(altEntry_.value_or(0) * 10 + (pad->digit - '0'));
      return std::nullopt;
    }
    // Another key pressed with Alt, the keypad's point included, drops the digits so far and is
    // then looked up as usual. Shift and lock keys returned earlier and leave them alone.
    altEntry_.reset();
  }
  // Ctrl-Break stops the program; a held Pause must not send it over and over.
  if (key == SDL_SCANCODE_PAUSE && repeat) return std::nullopt;
  // Toggled before the lookup, so that the flags sent with the Insert key already show its new
  // state.
  if (!repeat && IsInsertKey(key, ShiftFlags())) toggles_ ^= kInsert;
  auto bios = KeyFor(key, ShiftFlags());
  if (bios) bios->shiftFlags = ShiftFlags();
  return bios;
}

std::optional<pc::BiosKey> DesktopKeyboard::Release(SDL_Scancode key) {
  // Read before Hold changes it: the code is sent on the step from Alt held to not held, so with
  // both Alt keys down only the second release counts.
  const bool altWasHeld = AltHeld();
  Hold(key, false);
  if (!altWasHeld || AltHeld() || !altEntry_) return std::nullopt;
  const uint8_t value = *altEntry_;
  altEntry_.reset();
  // Zero types nothing, whether entered as 0 or wrapped round to it, as 256 does.
  if (value == 0) return std::nullopt;
  return pc::BiosKey{value, ShiftFlags()};
}

void DesktopKeyboard::ReleaseAll() {
  // The toggles stay, as locks outlast the keys' release. Dropping the Alt code keeps digits typed
  // before from joining a later entry.
  leftShift_ = rightShift_ = leftCtrl_ = rightCtrl_ = leftAlt_ = rightAlt_ = false;
  altEntry_.reset();
}

uint8_t DesktopKeyboard::ShiftFlags() const {
  // Left and right Shift have a bit each, while either Ctrl sets the same bit, as does either Alt.
  return static_cast<uint8_t>(toggles_ | (rightShift_ ? pc::shift::kRightShift : 0) |
                              (leftShift_ ? pc::shift::kLeftShift : 0) |
                              (leftCtrl_ || rightCtrl_ ? pc::shift::kCtrl : 0) | (AltHeld() ? pc::shift::kAlt : 0));
}

}  // namespace window
