/*
 * Turns one complete control sequence into at most one key or mouse event, keeping no state
 * between calls. InterpretCsi routes by shape: a leading '<' goes to the mouse reader, and
 * everything else is first split into numbers and then dispatched on the final byte. InterpretSs3
 * shares the modifier decoding and the letter tables with it. Both build a Modifiers value and ask
 * the keyboard layout for the BIOS key; a nullopt from any step drops the sequence.
 */
#include "host/terminal/escape_sequences.h"

#include <vector>

#include "host/text/cp437.h"
#include "pc/seam/keyboard_layout.h"

namespace term {

using pc::BiosKeyFor;
using pc::BiosKeyForCharacter;
using pc::BiosKeyForForeignCharacter;
using pc::BiosKeyForKeypad;
using pc::FunctionKey;
using pc::Key;
using pc::Modifiers;
namespace {

// Digits can't produce it, so an omitted parameter stays distinct from an explicit 0.
// XtermModifiers also relies on it being below 2.
constexpr int kMissing = -1;

// Decimal parameters separated by ';'; an empty one is kMissing. Sub-parameters (':') and
// anything else are not ours.
std::optional<std::vector<int>> Numbers(std::string_view text) {
  std::vector<int> numbers;
  // No text gives no parameters, whereas ";" gives two missing ones; callers tell these cases
  // apart.
  if (text.empty()) return numbers;
  int value = kMissing;
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(value);
      value = kMissing;
    } else if (c >= '0' && c <= '9') {
      value = (value == kMissing ? 0 : value) * 10 + (c - '0');
      // Checked after each digit, so the next multiplication by ten starts from at most 0xFFFFFF
      // and can't overflow a 32-bit int.
      if (value > 0xFFFFFF) return std::nullopt;
    } else {
      return std::nullopt;
    }
  }
  // The last parameter has no ';' after it; "5;" therefore yields 5 and kMissing.
  numbers.push_back(value);
  return numbers;
}

// xterm's modifier parameter: 1 + (Shift 1, Alt 2, Ctrl 4, Meta 8); higher bits (lock keys) are ignored.
Modifiers XtermModifiers(int parameter, bool alt) {
  Modifiers m;
  m.alt = alt;
  // Missing, 0 and 1 all mean no modifiers, but Alt from an ESC prefix is kept.
  if (parameter < 2) return m;
  // For example, 6 gives bits 5, which is Shift and Ctrl.
  const int bits = parameter - 1;
  m.shift = (bits & 1) != 0;
  m.alt = m.alt || (bits & 2) != 0 || (bits & 8) != 0;
  m.ctrl = (bits & 4) != 0;
  return m;
}

std::optional<InputEvent> FromKey(std::optional<pc::BiosKey> key) {
  if (!key) return std::nullopt;
  return KeyEvent{*key};
}

// A key reported by its character (CSI u, and xterm's modifyOtherKeys CSI 27;m;c~).
std::optional<InputEvent> CharacterKey(int codePoint, Modifiers m) {
  switch (codePoint) {
    case 8:
    case 127: return FromKey(BiosKeyFor(Key::kBackspace, m));
    case 9: return FromKey(BiosKeyFor(Key::kTab, m));
    case 13: return FromKey(BiosKeyFor(Key::kEnter, m));
    case 27: return FromKey(BiosKeyFor(Key::kEscape, m));
    default: break;
  }
  if (codePoint >= 0x20 && codePoint < 0x7F) return FromKey(BiosKeyForCharacter(static_cast<uint8_t>(codePoint), m));
  // With Alt or Ctrl such a character yields no event; Shift is not considered.
  if (codePoint >= 0x80 && !m.alt && !m.ctrl) {
    if (auto c = host::UnicodeToCp437(static_cast<char32_t>(codePoint)))
      return KeyEvent{BiosKeyForForeignCharacter(*c)};
  }
  return std::nullopt;
}

struct TildeKey {
  Key key;
  bool shift = false;  // rxvt and the Linux console send Shift+F3..F10 as F13..F20
};

// The numbering skips 16, 22, 27 and 30, so each group needs its own offset: 15 is F5, 17 is F6,
// 23 is F11, 25 is Shift+F3 and 34 is Shift+F10.
std::optional<TildeKey> KeyOfTildeNumber(int n) {
  switch (n) {
    case 1:
    case 7: return TildeKey{Key::kHome};
    case 2: return TildeKey{Key::kInsert};
    case 3: return TildeKey{Key::kDelete};
    case 4:
    case 8: return TildeKey{Key::kEnd};
    case 5: return TildeKey{Key::kPageUp};
    case 6: return TildeKey{Key::kPageDown};
    case 11:
    case 12:
    case 13:
    case 14:
    case 15: return TildeKey{FunctionKey(n - 10)};
    case 17:
    case 18:
    case 19:
    case 20:
    case 21: return TildeKey{FunctionKey(n - 11)};
    case 23:
    case 24: return TildeKey{FunctionKey(n - 12)};
    case 25:
    case 26: return TildeKey{FunctionKey(n - 22), true};
    case 28:
    case 29: return TildeKey{FunctionKey(n - 23), true};
    case 31:
    case 32:
    case 33:
    case 34: return TildeKey{FunctionKey(n - 24), true};
    default: return std::nullopt;
  }
}

// CSI n ~ and rxvt's CSI n ^ (Ctrl), CSI n $ (Shift), CSI n @ (Ctrl+Shift).
std::optional<InputEvent> TildeSequence(const std::vector<int>& p, char final, bool alt) {
  if (p.empty() || p[0] == kMissing) return std::nullopt;
  // Must precede the size check, which rejects three parameters. 27;5;9 is character 9 with
  // modifier 5, so Ctrl+Tab.
  if (final == '~' && p.size() == 3 && p[0] == 27) return CharacterKey(p[2], XtermModifiers(p[1], alt));
  // Only '~' may carry a modifier parameter; the other finals express the modifiers themselves.
  if (p.size() > (final == '~' ? 2u : 1u)) return std::nullopt;
  const auto key = KeyOfTildeNumber(p[0]);
  if (!key) return std::nullopt;
  Modifiers m = XtermModifiers(p.size() == 2 ? p[1] : kMissing, alt);
  // Modifiers from the parameter, the key number and the final byte add up: 25;5~ is
  // Ctrl+Shift+F3.
  m.shift = m.shift || key->shift || final == '$' || final == '@';
  m.ctrl = m.ctrl || final == '^' || final == '@';
  return FromKey(BiosKeyFor(key->key, m));
}

std::optional<Key> KeyOfLetter(char final) {
  switch (final) {
    case 'A': return Key::kUp;
    case 'B': return Key::kDown;
    case 'C': return Key::kRight;
    case 'D': return Key::kLeft;
    case 'H': return Key::kHome;
    case 'F': return Key::kEnd;
    case 'E':
    case 'G': return Key::kKeypadCentre;
    case 'P': return Key::kF1;
    case 'Q': return Key::kF2;
    case 'R': return Key::kF3;
    case 'S': return Key::kF4;
    case 'Z': return Key::kTab;  // back-tab: Shift is implied
    default: return std::nullopt;
  }
}

// rxvt's CSI a..d (Shift) and SS3 a..d (Ctrl) arrows.
std::optional<Key> ArrowOfLowerLetter(char final) {
  switch (final) {
    case 'a': return Key::kUp;
    case 'b': return Key::kDown;
    case 'c': return Key::kRight;
    case 'd': return Key::kLeft;
    default: return std::nullopt;
  }
}

// CSI < b ; x ; y M (press or motion) or m (release).
std::optional<InputEvent> SgrMouse(std::string_view parameters, char final) {
  const auto p = Numbers(parameters);
  if (!p || p->size() != 3) return std::nullopt;
  const int b = (*p)[0], x = (*p)[1], y = (*p)[2];
  // This also rejects omitted parameters, since kMissing is negative.
  if (b < 0 || x < 1 || y < 1) return std::nullopt;
  if ((b & (64 | 128)) != 0) return std::nullopt;  // wheel and the extra buttons
  static constexpr MouseButton kButtons[] = {MouseButton::kLeft, MouseButton::kMiddle, MouseButton::kRight,
                                             MouseButton::kNone};
  // The low two bits choose the button, 3 being none: 35 is a move with no button held, 32 a move
  // with the left one.
  const MouseButton button = kButtons[b & 3];
  const bool motion = (b & 32) != 0;
  MouseEvent e{x, y, MouseAction::kMove, button};
  // The final byte is tested before the motion bit, so 'm' is a release even when that bit is set.
  if (final == 'm') {
    if (button == MouseButton::kNone) return std::nullopt;
    e.action = MouseAction::kRelease;
  } else if (!motion) {
    if (button == MouseButton::kNone) return std::nullopt;
    e.action = MouseAction::kPress;
  }
  return e;
}

}  // namespace

std::optional<InputEvent> InterpretCsi(const ControlSequence& s, bool alt) {
  if (!s.intermediates.empty()) return std::nullopt;
  // Handled before Numbers, which would fail on the '<'.
  if (!s.parameters.empty() && s.parameters.front() == '<') {
    if (s.final != 'M' && s.final != 'm') return std::nullopt;
    return SgrMouse(s.parameters.substr(1), s.final);
  }
  const auto p = Numbers(s.parameters);
  if (!p) return std::nullopt;
  switch (s.final) {
    case '~':
    case '^':
    case '$':
    case '@': return TildeSequence(*p, s.final, alt);
    case 'u':
      if (p->empty() || p->size() > 2 || (*p)[0] == kMissing) return std::nullopt;
      return CharacterKey((*p)[0], XtermModifiers(p->size() == 2 ? (*p)[1] : kMissing, alt));
    default: break;
  }
  // These arrows are accepted only without parameters, as the lower-case letter already implies
  // Shift.
  if (const auto arrow = ArrowOfLowerLetter(s.final)) {
    if (!p->empty()) return std::nullopt;
    Modifiers m;
    m.alt = alt;
    m.shift = true;
    return FromKey(BiosKeyFor(*arrow, m));
  }
  const auto key = KeyOfLetter(s.final);
  if (!key) return std::nullopt;
  // F1 comes as SS3 P, or CSI 1;m P with modifiers; a bare CSI P is the Linux console's Pause.
  if (s.final == 'P' && p->empty()) return std::nullopt;
  // Bare, "1", or "1;modifiers".
  if (p->size() > 2 || (!p->empty() && (*p)[0] != 1 && (*p)[0] != kMissing)) return std::nullopt;
  // "1;5" before 'A' gives Ctrl+Up.
  Modifiers m = XtermModifiers(p->size() == 2 ? (*p)[1] : kMissing, alt);
  m.shift = m.shift || s.final == 'Z';
  return FromKey(BiosKeyFor(*key, m));
}

std::optional<InputEvent> InterpretSs3(std::string_view digits, char final, bool alt) {
  const auto p = Numbers(digits);
  if (!p || p->size() > 1) return std::nullopt;
  // The digits are a modifier parameter here, not a key number: 5 before 'P' is Ctrl+F1.
  Modifiers m = XtermModifiers(p->empty() ? kMissing : (*p)[0], alt);
  if (const auto arrow = ArrowOfLowerLetter(final)) {
    m.ctrl = true;
    return FromKey(BiosKeyFor(*arrow, m));
  }
  if (final == 'M') return FromKey(BiosKeyFor(Key::kEnter, m));
  // The sixteen letters index the sixteen characters in order: 'j' is '*', 'p' is '0' and 'y' is
  // '9'.
  if (final >= 'j' && final <= 'y') {
    static constexpr std::string_view kKeypad = "*+,-./0123456789";
    return FromKey(BiosKeyForKeypad(kKeypad[static_cast<size_t>(final - 'j')], m));
  }
  // KeyOfLetter would otherwise turn it into a Tab; back-tab is accepted only as CSI.
  if (final == 'Z') return std::nullopt;
  const auto key = KeyOfLetter(final);
  if (!key) return std::nullopt;
  return FromKey(BiosKeyFor(*key, m));
}

}  // namespace term
