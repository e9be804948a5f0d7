/*
 * Scales a saved copy of 64 DAC registers by n / 24 into a second buffer, and has the video BIOS
 * load that buffer once a step.
 */
#include "effects/palette_fade.h"

#include <algorithm>
#include <array>

#include "base/rounding.h"

namespace {

constexpr int32_t kLastStep = 24;
constexpr uint32_t kStepMilliseconds = 15;

void DacBlock(uint16_t function, PaletteBuffer buffer) {
  rt::Regs r;
  r.ax = function;
  r.bx = 0;
  r.cx = kPaletteRegisters;
  r.es = buffer.segment;
  r.dx = buffer.offset;
  rt::Intr(0x10, r);
}

}  // namespace

void SavePalette(PaletteBuffer buffer) { DacBlock(0x1017, buffer); }

void FadePalette(PaletteBuffer saved, bool fadeOut) {
  std::array<uint8_t, kPaletteBytes> colours{};
  // Every step is worked out from this copy of the saved colours, not from the step before, so
  // rounding does not add up over the fade.
  std::copy_n(saved.Bytes(), kPaletteBytes, colours.begin());
  uint8_t* step = kFadeStepBuffer.Bytes();
  for (int i = 0; i <= kLastStep; ++i) {
    // The factor is n / 24; exact, so that 36 x 17/24 = 25.5 gives 26 on every machine.
    const int32_t n = fadeOut ? kLastStep - i : i;
    for (std::size_t b = 0; b < kPaletteBytes; ++b)
      step[b] = static_cast<uint8_t>(DivideRoundingHalfAway(colours[b] * n, kLastStep));
    DacBlock(0x1012, kFadeStepBuffer);
    rt::Delay(kStepMilliseconds);
  }
}
