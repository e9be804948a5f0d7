#pragma once
// Which BIOS key code (int 16h function 00h) a key with its modifiers gives on a US keyboard.
// Keys that function 00h drops (F11, F12, Ctrl+Up, Alt+Enter, ...) give nothing.
#include <cstdint>
#include <optional>

#include "pc/seam/frame.h"

namespace pc {

struct Modifiers {
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  bool operator==(const Modifiers&) const = default;
};

// The keys that are not characters.
enum class Key : uint8_t {
  kEnter,
  kTab,
  kBackspace,
  kEscape,
  kUp,
  kDown,
  kLeft,
  kRight,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kInsert,
  kDelete,
  kKeypadCentre,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
};

Key FunctionKey(int number);  // 1..12

std::optional<BiosKey> BiosKeyFor(Key key, Modifiers modifiers);

// A printable ASCII character (20h..7Eh) as typed: its shifted form implies Shift.
std::optional<BiosKey> BiosKeyForCharacter(uint8_t ascii, Modifiers modifiers);

// A byte a terminal sends for a key: control codes (Ctrl+letter, Enter, Tab, Backspace, Esc,
// Ctrl+\ ...), DEL, or a printable character; `alt` when it came with an ESC prefix or as 8-bit meta.
std::optional<BiosKey> BiosKeyForByte(uint8_t byte, bool alt);

// A key of the numeric keypad in application mode ('0'..'9', '*', '+', '-', '.', '/'), NumLock on.
std::optional<BiosKey> BiosKeyForKeypad(char key, Modifiers modifiers);

// A character of code page 437 that is not on the keyboard: scan code 0.
BiosKey BiosKeyForForeignCharacter(uint8_t cp437);

uint8_t ShiftFlags(Modifiers modifiers);

}  // namespace pc
