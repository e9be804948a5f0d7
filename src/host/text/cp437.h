#pragma once
// Code page 437, the PC's character set, to and from Unicode.
#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

// The glyph a PC shows for the code: 1..31 and 127 are their graphic shapes (the display
// draws them, it does not act on them); 0 is shown as a space.
char32_t Cp437ToUnicode(uint8_t code);

// The same glyph as UTF-8 (1 to 3 bytes).
std::string_view Cp437ToUtf8(uint8_t code);

// The code whose glyph is the code point, for typed input; nothing when the character is not in
// the code page. Space maps to 20h, never to 0.
std::optional<uint8_t> UnicodeToCp437(char32_t codePoint);

}  // namespace host
