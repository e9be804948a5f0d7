#pragma once
// How a terminal of a given colour depth is asked for a colour.
#include <cstdint>
#include <string_view>

#include "host/text/cell_look.h"

namespace host {

enum class ColourDepth : uint8_t { kAnsi16, kIndexed256, kTrueColour };

// From the values of COLORTERM and TERM (empty when unset).
ColourDepth ChooseColourDepth(std::string_view colorterm, std::string_view term);

// A colour as the terminal is told it: one of the 16 ANSI colours, an index of the 256-colour
// palette, or 24-bit.
struct TerminalColour {
  enum class Kind : uint8_t { kAnsi, kIndexed, kDirect };
  Kind kind = Kind::kAnsi;
  uint8_t index = 0;
  Rgb rgb;

  static TerminalColour Ansi(uint8_t i) { return {Kind::kAnsi, i, {}}; }
  static TerminalColour Indexed(uint8_t i) { return {Kind::kIndexed, i, {}}; }
  static TerminalColour Direct(Rgb c) { return {Kind::kDirect, 0, c}; }
  bool operator==(const TerminalColour&) const = default;
};
TerminalColour ToTerminalColour(Rgb colour, ColourDepth depth);

// Nearest entries by a weighted distance that follows the eye more than plain RGB distance does.
// The 256-colour choice is among 16..255 (cube and greys), whose values are fixed; 0..15 are
// left out because terminals theme them.
uint8_t NearestIndexed256(Rgb colour);
uint8_t NearestAnsi16(Rgb colour);
Rgb Indexed256Colour(uint8_t index);
// The 16 ANSI colours as we assume them: the PC's own 16 colours in ANSI order (3 is brown).
Rgb Ansi16Colour(uint8_t index);

}  // namespace host
