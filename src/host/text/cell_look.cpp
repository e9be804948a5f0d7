/*
 * Turns a cell's attribute byte into colours and flags for one frame. LookOfAttribute sends
 * monochrome frames to MonochromeLook, which uses fixed greys; otherwise each colour number goes
 * through the frame's attribute palette to a DAC register, whose three values are scaled to 8
 * bits. In both paths blinkEnabled decides whether bit 7 means blink or a brighter background.
 */
#include "host/text/cell_look.h"

namespace host {
namespace {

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
  const bool brightBackground = high && !blinkEnabled;
  if (foreground == 0 && background == 0) {
    look.foreground = kBlack;  // 00h, 08h, 80h, 88h: nothing shows
    look.background = kBlack;
    look.blink = false;
  } else if (foreground == 0 && background == 7) {
    look.foreground = kBlack;  // 70h, F0h: reverse video
    look.background = brightBackground ? kBrightWhite : kGrey;
  } else {
    look.foreground = intense ? kBrightWhite : kGrey;
    look.background = kBlack;
    look.bold = intense;
    // Foreground 1 asks for an underline, not a colour: 01h is normal underlined, 09h intense
    // underlined.
    look.underline = foreground == 1;
  }
  return look;
}

}  // namespace

uint8_t ScaleDacValue(uint8_t sixBit) {
  const unsigned v = sixBit & 0x3Fu;
  // Adding 31, just under half of 63, rounds to nearest: 21 gives (5355 + 31) / 63 = 85.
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
  // With blink on, 9Eh is background 1 and blinks; with it off, the same byte is background 9 and
  // steady.
  const uint8_t background = frame.blinkEnabled ? (attribute >> 4) & 0x07 : (attribute >> 4) & 0x0F;
  CellLook look;
  look.foreground = DacColour(frame, frame.attributePalette[foreground]);
  look.background = DacColour(frame, frame.attributePalette[background]);
  look.blink = high && frame.blinkEnabled;
  return look;
}

}  // namespace host
