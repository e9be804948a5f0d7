#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "effects/palette_fade.h"
#include "rt/runtime.h"
#include "support/session.h"

namespace {

using Dac = std::array<uint8_t, 256 * 3>;

// Every 6-bit value once in the first 64 registers' bytes (byte i holds i mod 64).
void LoadRampPalette() {
  // The video BIOS call 1012h sets a block of DAC registers: CX is their number, and ES:DX points
  // to three bytes for each.
  uint8_t* block = rt::MemPtr(0x5000, 0);
  for (int i = 0; i < 192; ++i) block[i] = static_cast<uint8_t>(i % 64);
  rt::Regs r;
  r.ax = 0x1012;
  r.cx = 64;
  r.es = 0x5000;
  rt::Intr(0x10, r);
}

// The DAC at each step of a fade: the PC hands the display over as each 15 ms wait begins.
std::vector<Dac> StepsFrom(const support::Session& s, int64_t startUs) {
  std::vector<Dac> steps;
  for (const auto& f : s.host.Frames())
    if (f.at >= startUs) {
      // Checks the pace along the way: the first step is due at startUs, the third at startUs +
      // 30,000.
      EXPECT_EQ(f.at, startUs + static_cast<int64_t>(steps.size()) * 15'000);
      steps.push_back(f.frame.dac);
    }
  return steps;
}

// Byte 192 is where register 64 begins, so this compares registers 64 to 255, which a fade must
// leave alone.
bool UpperRegistersMatch(const Dac& a, const Dac& b) { return std::equal(a.begin() + 192, a.end(), b.begin() + 192); }

class PaletteFade : public testing::Test {
 protected:
  void SetUp() override {
    // The ramp has to be in the DAC before it is read or saved, or the tests would compare against
    // the start-up colours.
    LoadRampPalette();
    original = s.pc.Video().Dac();
    SavePalette(SavedPalette);
  }
  support::Session s;
  Dac original{};
};

TEST_F(PaletteFade, SavingCopiesTheFirst64RegistersIntoTheBuffer) {
  EXPECT_TRUE(std::equal(original.begin(), original.begin() + 192, SavedPalette.Bytes()));
}

TEST_F(PaletteFade, FadingOutGoesFromTheSavedColoursToBlackIn25Steps) {
  FadePalette(SavedPalette, true);
  // 25 steps of 15,000 us: the last one, black, is held for its full time as well.
  EXPECT_EQ(s.pc.Now(), 375'000);
  const auto steps = StepsFrom(s, 0);
  ASSERT_EQ(steps.size(), 25u);
  // Step n shows (24 - n)/24 of each colour, so step 0 is the full palette, step 12 half of it and
  // step 24 black.
  EXPECT_EQ(steps[0], original);
  // factor 1/2: 21 -> 10.5 -> 11, 1 -> 0.5 -> 1, 63 -> 31.5 -> 32
  EXPECT_EQ(steps[12][21], 11);
  EXPECT_EQ(steps[12][1], 1);
  EXPECT_EQ(steps[12][63], 32);
  EXPECT_EQ(steps[12][42], 21);
  EXPECT_EQ(steps[23][63], 3);  // 63 x 1/24 = 2.625
  EXPECT_TRUE(std::all_of(steps[24].begin(), steps[24].begin() + 192, [](uint8_t v) { return v == 0; }));
  for (const Dac& step : steps) EXPECT_TRUE(UpperRegistersMatch(step, original));
}

TEST_F(PaletteFade, FadingInStartsFromBlackAndEndsOnTheSavedColours) {
  FadePalette(SavedPalette, false);
  const auto steps = StepsFrom(s, 0);
  ASSERT_EQ(steps.size(), 25u);
  EXPECT_TRUE(std::all_of(steps[0].begin(), steps[0].begin() + 192, [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(steps[1][63], 3);
  // An exact half rounds up, in this direction as in the other.
  EXPECT_EQ(steps[1][12], 1);  // 12 x 1/24 = 0.5 exactly
  EXPECT_EQ(steps[24], original);
  for (const Dac& step : steps) EXPECT_TRUE(UpperRegistersMatch(step, original));
}

TEST_F(PaletteFade, OutThenInRestoresTheColoursExactly) {
  std::array<uint8_t, 192> saved{};
  std::copy_n(SavedPalette.Bytes(), 192, saved.begin());
  FadePalette(SavedPalette, true);
  // The display is black by now, so the colours can come back only from the buffer, which the
  // first fade must not have changed.
  FadePalette(SavedPalette, false);
  EXPECT_EQ(s.pc.Video().Dac(), original);
  EXPECT_TRUE(std::equal(saved.begin(), saved.end(), SavedPalette.Bytes()));
  EXPECT_EQ(s.pc.Now(), 750'000);
}

// r is v x n / 24 to the nearest, halves up: checked on the exact fraction, 24 r against v n.
bool NearestHalfUp(int r, int v, int n) {
  const int over = 24 * r - v * n;
  return 2 * over == 24 || (2 * over < 24 && 2 * over > -24);
}

// Every value 0..63 at every step both ways: 3,200 values, with the exact halves (36 x 17/24 =
// 25.5) that floating point gets wrong on one machine and right on another.
TEST(PaletteFadeValues, EveryStepIsTheExactProductRoundedHalvesUp) {
  for (bool fadeOut : {true, false}) {
    support::Session s;
    LoadRampPalette();
    SavePalette(SavedPalette);
    FadePalette(SavedPalette, fadeOut);
    const auto steps = StepsFrom(s, 0);
    ASSERT_EQ(steps.size(), 25u);
    for (int i = 0; i <= 24; ++i) {
      const int n = fadeOut ? 24 - i : i;
      for (int v = 0; v < 64; ++v) {
        const int r = steps[static_cast<std::size_t>(i)][static_cast<std::size_t>(v)];
        EXPECT_TRUE(NearestHalfUp(r, v, n)) << v << " x " << n << "/24 gave " << r;
      }
    }
    if (fadeOut) {
      EXPECT_EQ(steps[7][36], 26);  // 36 x 17/24
    }
  }
}

TEST(PaletteFadeWithoutDac, OnlyTakesItsTime) {
  pc::MachineConfig config;
  config.adapter = pc::Adapter::EgaColour;
  support::Session s(config);
  const Dac before = s.pc.Video().Dac();
  SavePalette(SavedPalette);
  FadePalette(SavedPalette, true);
  FadePalette(SavedPalette, false);
  EXPECT_EQ(s.pc.Video().Dac(), before);
  // Two fades of 375,000 us: an EGA has no DAC to change, yet the program's timing stays the same.
  EXPECT_EQ(s.pc.Now(), 750'000);
}

}  // namespace
