#pragma once
// Keys named as a person would write them, for scripts: "Ctrl+F5", "Shift+Tab", "Alt+x", "a".
#include <optional>
#include <string_view>

#include "pc/seam/frame.h"

namespace support {

using pc::BiosKey;

// A single printable character or a key name ("Enter", "Esc", "Tab", "Backspace", "Space",
// "F1".."F12", "Up", "Down", "Left", "Right", "Home", "End", "PgUp", "PgDn", "Ins", "Del") with
// "Shift+", "Ctrl+" and "Alt+" prefixes. Nothing for keys the BIOS drops.
std::optional<BiosKey> ParseKey(std::string_view text);

}  // namespace support
