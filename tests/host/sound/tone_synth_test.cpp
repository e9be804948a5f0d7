#include "host/sound/tone_synth.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// A tone's end leaves no one-sided pulse: the last stretch of one polarity before the silence
// is no longer than the tone's own half period, and the silence comes within one (give or take
// the few samples the speaker's low-pass takes to settle).
TEST(ToneSynth, AToneEndsWhereItsWaveChangesSides) {
  struct Case {
    double hertz;
    size_t stopAfter;  // samples of tone
  };
  for (const Case c : {Case{1000, 300}, Case{1000, 311}, Case{440, 441}, Case{440, 475}, Case{2000, 1000},
                       Case{150, 2000}, Case{150, 2100}}) {
    sound::ToneSynth synth;
    synth.SetTone(c.hertz);
    std::vector<int16_t> out(c.stopAfter + 4000);
    synth.Render(out.data(), c.stopAfter);
    synth.SetTone(0.0);
    synth.Render(out.data() + c.stopAfter, out.size() - c.stopAfter);
    constexpr double kSettling = 8;
    const double halfPeriod = sound::ToneSynth::kSampleRate / c.hertz / 2;
    // The last sample that still sounds (above the rounding of the speaker's low-pass).
    size_t last = out.size() - 1;
    while (last > 0 && std::abs(out[last]) < 100) --last;
    size_t first = last;
    while (first > 0 && (out[first - 1] > 0) == (out[last] > 0)) --first;
    EXPECT_LE(static_cast<double>(last + 1 - first), halfPeriod + kSettling)
        << c.hertz << " Hz, stopped at " << c.stopAfter;
    EXPECT_LE(static_cast<double>(last), static_cast<double>(c.stopAfter) + halfPeriod + kSettling)
        << c.hertz << " Hz, stopped at " << c.stopAfter;
    EXPECT_TRUE(synth.AtRest());
    EXPECT_EQ(out.back(), 0);
  }
}

}  // namespace
