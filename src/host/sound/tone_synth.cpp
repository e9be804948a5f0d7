/*
 * Turns the pitch last set into 16-bit samples, carrying phase, start ramp and filter state
 * between calls, so a tone can be rendered in blocks of any size.
 */
#include "host/sound/tone_synth.h"

#include <cmath>

namespace sound {

namespace {
constexpr double kLevel = 0.22 * 32767.0;
constexpr double kRampPerSample = 1.0 / (0.002 * ToneSynth::kSampleRate);  // a 2 ms start
constexpr double kSmoothing = 0.5;                                         // about 5 kHz at 44.1 kHz
}  // namespace

void ToneSynth::SetTone(double hertz) {
  hertz_ = hertz;
  if (hertz > 0.0) playing_ = hertz;
}

// Below half a step lround gives 0, so the filter's fading tail counts as silence.
bool ToneSynth::AtRest() const { return playing_ == 0.0 && std::fabs(smoothed_) * kLevel < 0.5; }

void ToneSynth::Render(int16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    double value = 0.0;
    if (playing_ > 0.0) {
      envelope_ = std::fmin(1.0, envelope_ + kRampPerSample);
      const bool high = phase_ < 0.5;
      value = (high ? 1.0 : -1.0) * envelope_;
      phase_ += playing_ / kSampleRate;
      const bool sideEnds = high ? phase_ >= 0.5 : phase_ >= 1.0;
      phase_ -= std::floor(phase_);
      // A new tone set before this point carries on from the current phase and envelope.
      if (hertz_ == 0.0 && sideEnds) {
        playing_ = 0.0;
        envelope_ = 0.0;
        phase_ = 0.0;
      }
    }
    smoothed_ += kSmoothing * (value - smoothed_);
    out[i] = static_cast<int16_t>(std::lround(smoothed_ * kLevel));
  }
}

}  // namespace sound
