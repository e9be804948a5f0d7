#pragma once
// What colour a text cell shows, and how a terminal of a given colour depth is asked for it.
#include <cstdint>
#include <string_view>

#include "pc/frame.h"

namespace term {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb&) const = default;
};

enum class ColourDepth : uint8_t { kAnsi16, kIndexed256, kTrueColour };

// From the values of COLORTERM and TERM (empty when unset).
ColourDepth ChooseColourDepth(std::string_view colorterm, std::string_view term);

// A 6-bit DAC value as 8 bits: v * 255 / 63, rounded, so 2Ah gives 170 and 3Fh 255.
uint8_t ScaleDacValue(uint8_t sixBit);
Rgb DacColour(const pc::Frame& frame, uint8_t dacRegister);

// Everything an attribute byte asks of a cell on this frame's display.
struct CellLook {
  Rgb foreground;
  Rgb background;
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool operator==(const CellLook&) const = default;
};
CellLook LookOfAttribute(const pc::Frame& frame, uint8_t attribute);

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

}  // namespace term
