#include "host/sound/tone_synth.h"

#include <cmath>

namespace sound {

namespace {
constexpr double kLevel = 0.22 * 32767.0;
constexpr double kRampPerSample = 1.0 / (0.002 * ToneSynth::kSampleRate);  // 2 ms edges
constexpr double kSmoothing = 0.5;                                         // about 5 kHz at 44.1 kHz
}  // namespace

void ToneSynth::Render(int16_t* out, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    const bool sounding = hertz_ > 0.0;
    envelope_ = sounding ? std::fmin(1.0, envelope_ + kRampPerSample) : std::fmax(0.0, envelope_ - kRampPerSample);
    double value = 0.0;
    if (envelope_ > 0.0) {
      value = (phase_ < 0.5 ? 1.0 : -1.0) * envelope_;
      if (sounding) phase_ += hertz_ / kSampleRate;
      phase_ -= std::floor(phase_);
    } else {
      phase_ = 0.0;
    }
    smoothed_ += kSmoothing * (value - smoothed_);
    out[i] = static_cast<int16_t>(std::lround(smoothed_ * kLevel));
  }
}

}  // namespace sound
