/*
 * Picks the colour depth from the environment's values and reduces RGB colours to what that depth
 * can express. ToTerminalColour passes 24-bit colours through unchanged and otherwise searches a
 * fixed palette for the entry at the smallest Distance. The searches keep no state, so equal input
 * gives equal output and callers may cache it.
 */
#include "host/text/terminal_colours.h"

#include <array>
#include <limits>

namespace host {
namespace {

bool Contains(std::string_view text, std::string_view part) { return text.find(part) != std::string_view::npos; }

// Weighted ("red mean") distance; cheap, integer, and close enough to perceived difference to
// pick palette entries.
int64_t Distance(Rgb a, Rgb b) {
  const int64_t meanRed = (int64_t{a.r} + b.r) / 2;
  const int64_t dr = int64_t{a.r} - b.r;
  const int64_t dg = int64_t{a.g} - b.g;
  const int64_t db = int64_t{a.b} - b.b;
  // Red weighs more as the mean red rises and blue less. Black against {170, 0, 0} has mean 85,
  // giving 597 * 28900 >> 8 = 67395.
  return (((512 + meanRed) * dr * dr) >> 8) + 4 * dg * dg + (((767 - meanRed) * db * db) >> 8);
}

constexpr std::array<uint8_t, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

// clang-format off
constexpr std::array<Rgb, 16> kAnsi16 = {{
    {0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {170, 85, 0},
    {0, 0, 170}, {170, 0, 170}, {0, 170, 170}, {170, 170, 170},
    {85, 85, 85}, {255, 85, 85}, {85, 255, 85}, {255, 255, 85},
    {85, 85, 255}, {255, 85, 255}, {85, 255, 255}, {255, 255, 255},
}};
// clang-format on

}  // namespace

ColourDepth ChooseColourDepth(std::string_view colorterm, std::string_view term) {
  // COLORTERM must match exactly and is asked first, so it wins over a TERM that names only 256
  // colours.
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourDepth::kTrueColour;
  if (Contains(term, "256color")) return ColourDepth::kIndexed256;
  return ColourDepth::kAnsi16;
}

TerminalColour ToTerminalColour(Rgb colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kTrueColour: return TerminalColour::Direct(colour);
    case ColourDepth::kIndexed256: return TerminalColour::Indexed(NearestIndexed256(colour));
    case ColourDepth::kAnsi16: break;
  }
  return TerminalColour::Ansi(NearestAnsi16(colour));
}

Rgb Indexed256Colour(uint8_t index) {
  if (index < 16) return kAnsi16[index];
  if (index >= 232) {
    // The grey ramp runs from 8 at index 232 to 238 at 255.
    const auto grey = static_cast<uint8_t>(8 + 10 * (index - 232));
    return {grey, grey, grey};
  }
  const int cube = index - 16;
  // The cube index is 36 * red + 6 * green + blue: 208 gives 192, so levels 5, 2, 0 and the colour
  // {255, 135, 0}.
  return {kCubeLevels[cube / 36], kCubeLevels[(cube / 6) % 6], kCubeLevels[cube % 6]};
}

Rgb Ansi16Colour(uint8_t index) { return kAnsi16[index & 0x0F]; }

uint8_t NearestIndexed256(Rgb colour) {
  uint8_t best = 16;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  // An int counter, since a uint8_t would wrap to 0 before reaching 256.
  for (int i = 16; i < 256; ++i) {
    const int64_t d = Distance(colour, Indexed256Colour(static_cast<uint8_t>(i)));
    if (d < bestDistance) {
      bestDistance = d;
      best = static_cast<uint8_t>(i);
    }
  }
  return best;
}

uint8_t NearestAnsi16(Rgb colour) {
  uint8_t best = 0;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (uint8_t i = 0; i < 16; ++i) {
    const int64_t d = Distance(colour, kAnsi16[i]);
    // Strictly less, so the lower index wins a tie.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace host
