/*
 * Turns the browser's name for a key into a key position, without keeping any state. Codes that
 * differ only in a last letter or digit are computed as an offset from the first key of their run.
 * The rest are looked up by their whole name in a table, searched from the top.
 */
#include "host/web/key_codes.h"

#include <utility>

namespace web {
namespace {

using host::KeyPosition;

// Names must match exactly, case included. Digit0, Numpad0 and F10 to F12 stand here because the
// computed runs cover only the digits 1 to 9 and a single digit after the F.
constexpr std::pair<std::string_view, KeyPosition> kNamed[] = {
    {"Enter", KeyPosition::kEnter},
    {"Escape", KeyPosition::kEscape},
    {"Backspace", KeyPosition::kBackspace},
    {"Tab", KeyPosition::kTab},
    {"Space", KeyPosition::kSpace},
    {"Minus", KeyPosition::kMinus},
    {"Equal", KeyPosition::kEquals},
    {"BracketLeft", KeyPosition::kLeftBracket},
    {"BracketRight", KeyPosition::kRightBracket},
    {"Backslash", KeyPosition::kBackslash},
    {"IntlHash", KeyPosition::kNonUsHash},
    {"Semicolon", KeyPosition::kSemicolon},
    {"Quote", KeyPosition::kApostrophe},
    {"Backquote", KeyPosition::kGrave},
    {"Comma", KeyPosition::kComma},
    {"Period", KeyPosition::kPeriod},
    {"Slash", KeyPosition::kSlash},
    {"CapsLock", KeyPosition::kCapsLock},
    {"PrintScreen", KeyPosition::kPrintScreen},
    {"ScrollLock", KeyPosition::kScrollLock},
    {"Pause", KeyPosition::kPause},
    {"Insert", KeyPosition::kInsert},
    {"Home", KeyPosition::kHome},
    {"PageUp", KeyPosition::kPageUp},
    {"Delete", KeyPosition::kDelete},
    {"End", KeyPosition::kEnd},
    {"PageDown", KeyPosition::kPageDown},
    {"ArrowRight", KeyPosition::kRight},
    {"ArrowLeft", KeyPosition::kLeft},
    {"ArrowDown", KeyPosition::kDown},
    {"ArrowUp", KeyPosition::kUp},
    {"NumLock", KeyPosition::kNumLock},
    {"NumpadDivide", KeyPosition::kKeypadDivide},
    {"NumpadMultiply", KeyPosition::kKeypadMultiply},
    {"NumpadSubtract", KeyPosition::kKeypadMinus},
    {"NumpadAdd", KeyPosition::kKeypadPlus},
    {"NumpadEnter", KeyPosition::kKeypadEnter},
    {"NumpadDecimal", KeyPosition::kKeypadPeriod},
    {"ContextMenu", KeyPosition::kApplication},
    {"ControlLeft", KeyPosition::kLeftCtrl},
    {"ShiftLeft", KeyPosition::kLeftShift},
    {"AltLeft", KeyPosition::kLeftAlt},
    {"MetaLeft", KeyPosition::kLeftGui},
    {"ControlRight", KeyPosition::kRightCtrl},
    {"ShiftRight", KeyPosition::kRightShift},
    {"AltRight", KeyPosition::kRightAlt},
    // Older browsers' names for the same keys.
    {"OSLeft", KeyPosition::kLeftGui},
    {"Apps", KeyPosition::kApplication},
    {"Numpad0", KeyPosition::kKeypad0},
    {"Digit0", KeyPosition::k0},
    {"F10", KeyPosition::kF10},
    {"F11", KeyPosition::kF11},
    {"F12", KeyPosition::kF12},
};
// Not in the table, so kNone: IntlBackslash, the ISO key left of Z, which a US keyboard lacks.

}  // namespace

KeyPosition PositionOfCode(std::string_view code) {
  // The size is tested first, so code[3] exists when it is read. KeyC gives kA + 2, which relies
  // on the positions of A to Z being consecutive; the runs below rely on the same for theirs.
  if (code.size() == 4 && code.starts_with("Key") && code[3] >= 'A' && code[3] <= 'Z')
    return KeyPosition::kA + (code[3] - 'A');
  if (code.size() == 6 && code.starts_with("Digit") && code[5] >= '1' && code[5] <= '9')
    return KeyPosition::k1 + (code[5] - '1');
  // Numpad5 gives kKeypad1 + 4, while NumpadAdd, with 9 characters, goes on to the table.
  if (code.size() == 7 && code.starts_with("Numpad") && code[6] >= '1' && code[6] <= '9')
    return KeyPosition::kKeypad1 + (code[6] - '1');
  // The size of 2 keeps F10 from being taken for F1.
  if (code.size() == 2 && code[0] == 'F' && code[1] >= '1' && code[1] <= '9') return KeyPosition::kF1 + (code[1] - '1');
  for (const auto& [name, position] : kNamed)
    if (name == code) return position;
  // An empty code ends here too, since no name in the table is empty.
  return KeyPosition::kNone;
}

}  // namespace web
