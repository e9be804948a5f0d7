/*
 * Resolves a text attribute byte to colours and styles, through the frame's palette and DAC
 * registers or by the monochrome rules, and separately fits a colour to what the terminal can
 * show. Direct colour passes through unchanged; the smaller depths search their palette for the
 * entry at the least weighted distance. No state is kept between calls, so a result depends on the
 * arguments alone.
 */
#include "host/terminal/colours.h"

#include <array>
#include <limits>

namespace term {
namespace {

bool Contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

// Weighted ("red mean") distance; cheap, integer, and close enough to perceived difference to
// pick palette entries.
int64_t Distance(Rgb a, Rgb b) {
  const int64_t meanRed = (int64_t{a.r} + b.r) / 2;
  const int64_t dr = int64_t{a.r} - b.r;
  const int64_t dg = int64_t{a.g} - b.g;
  const int64_t db = int64_t{a.b} - b.b;
  // Red weighs more and blue less as the pair gets redder: the factors for red, green and blue are
  // about 2, 4 and 3 at mean red 0, and about 3, 4 and 2 at 255.
  return (((512 + meanRed) * dr * dr) >> 8) + 4 * dg * dg + (((767 - meanRed) * db * db) >> 8);
}

constexpr std::array<uint8_t, 6> kCubeLevels = {0, 95, 135, 175, 215, 255};

constexpr std::array<Rgb, 16> kAnsi16 = {{
    {0, 0, 0}, {170, 0, 0}, {0, 170, 0}, {170, 85, 0},
    {0, 0, 170}, {170, 0, 170}, {0, 170, 170}, {170, 170, 170},
    {85, 85, 85}, {255, 85, 85}, {85, 255, 85}, {255, 255, 85},
    {85, 85, 255}, {255, 85, 255}, {85, 255, 255}, {255, 255, 255},
}};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kGrey{170, 170, 170};
constexpr Rgb kBrightWhite{255, 255, 255};

// The monochrome adapter knows only dark, normal and intense; colours do not exist there.
CellLook MonochromeLook(uint8_t attribute, bool blinkEnabled) {
  const uint8_t foreground = attribute & 0x07;
  const uint8_t background = (attribute >> 4) & 0x07;
  const bool intense = (attribute & 0x08) != 0;
  const bool high = (attribute & 0x80) != 0;
  CellLook look;
  look.blink = high && blinkEnabled;
  // With blinking off, bit 7 asks for a bright background instead, which here shows only in
  // reverse video.
  const bool brightBackground = high && !blinkEnabled;
  if (foreground == 0 && background == 0) {
    look.foreground = kBlack;  // 00h, 08h, 80h, 88h: nothing shows
    look.background = kBlack;
    look.blink = false;
  } else if (foreground == 0 && background == 7) {
    look.foreground = kBlack;  // 70h, F0h: reverse video
    look.background = brightBackground ? kBrightWhite : kGrey;
  } else {
    // Every other mix is light on black, whatever its background bits: 20h comes out plain grey,
    // and 71h underlined grey rather than reversed.
    look.foreground = intense ? kBrightWhite : kGrey;
    look.background = kBlack;
    look.bold = intense;
    look.underline = foreground == 1;
  }
  return look;
}

}  // namespace

ColourDepth ChooseColourDepth(std::string_view colorterm, std::string_view term) {
  if (colorterm == "truecolor" || colorterm == "24bit") return ColourDepth::kTrueColour;
  if (Contains(term, "256color")) return ColourDepth::kIndexed256;
  return ColourDepth::kAnsi16;
}

uint8_t ScaleDacValue(uint8_t sixBit) {
  const unsigned v = sixBit & 0x3Fu;
  return static_cast<uint8_t>((v * 255 + 31) / 63);
}

Rgb DacColour(const pc::Frame& frame, uint8_t dacRegister) {
  const size_t at = size_t{dacRegister} * 3;
  return {ScaleDacValue(frame.dac[at]), ScaleDacValue(frame.dac[at + 1]), ScaleDacValue(frame.dac[at + 2])};
}

CellLook LookOfAttribute(const pc::Frame& frame, uint8_t attribute) {
  if (frame.monochrome) return MonochromeLook(attribute, frame.blinkEnabled);
  const bool high = (attribute & 0x80) != 0;
  const uint8_t foreground = attribute & 0x0F;
  // Blinking takes bit 7 away from the background: F0h is background 7 blinking with it on, and
  // background 15 steady with it off.
  const uint8_t background = frame.blinkEnabled ? (attribute >> 4) & 0x07 : (attribute >> 4) & 0x0F;
  CellLook look;
  // Two lookups: the attribute's bits pick a palette entry, and that entry names the DAC register
  // holding the colour.
  look.foreground = DacColour(frame, frame.attributePalette[foreground]);
  look.background = DacColour(frame, frame.attributePalette[background]);
  look.blink = high && frame.blinkEnabled;
  return look;
}

TerminalColour ToTerminalColour(Rgb colour, ColourDepth depth) {
  switch (depth) {
    case ColourDepth::kTrueColour:
      return TerminalColour::Direct(colour);
    case ColourDepth::kIndexed256:
      return TerminalColour::Indexed(NearestIndexed256(colour));
    case ColourDepth::kAnsi16:
      break;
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
  // The rest is a three-digit number in base 6, red first: 208 leaves 192, digits 5, 2, 0, so 255,
  // 135, 0.
  const int cube = index - 16;
  return {kCubeLevels[cube / 36], kCubeLevels[(cube / 6) % 6], kCubeLevels[cube % 6]};
}

Rgb Ansi16Colour(uint8_t index) { return kAnsi16[index & 0x0F]; }

uint8_t NearestIndexed256(Rgb colour) {
  uint8_t best = 16;
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  for (int i = 16; i < 256; ++i) {
    const int64_t d = Distance(colour, Indexed256Colour(static_cast<uint8_t>(i)));
    // Strictly less, so a tie keeps the lower index, and the cube wins over the greys.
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
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace term
