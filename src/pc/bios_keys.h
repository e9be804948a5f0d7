#pragma once
// The BIOS codes of a US keyboard's keys with Shift, Ctrl or Alt, as int 16h function 00h
// returns them; keys it drops have no code.
#include <optional>
#include <string_view>

#include "pc/frame.h"

namespace pc {

enum Modifier : uint8_t { kNoModifier = 0, kShift = 1, kCtrl = 2, kAlt = 4 };

// A printable ASCII character typed with the given modifiers (Shift is implied by the character).
std::optional<BiosKey> CharacterKey(char c, uint8_t modifiers = kNoModifier);

// A named key: "Enter", "Esc", "Tab", "Backspace", "Space", "F1".."F12", "Up", "Down", "Left",
// "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del".
std::optional<BiosKey> NamedKey(std::string_view name, uint8_t modifiers = kNoModifier);

// "Ctrl+F5", "Shift+Tab", "Alt+x", "a", "Enter": a name or a character with modifier prefixes.
std::optional<BiosKey> ParseKey(std::string_view text);

}  // namespace pc
