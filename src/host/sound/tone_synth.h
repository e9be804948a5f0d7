#pragma once
// The PC speaker as samples: a square wave at the timer's frequency, at a moderate level,
// softened a little at the edges so that starts and stops do not click.
#include <cstddef>
#include <cstdint>

namespace sound {

class ToneSynth {
 public:
  static constexpr int kSampleRate = 44100;

  void SetTone(double hertz) { hertz_ = hertz; }
  double Tone() const { return hertz_; }
  void Render(int16_t* out, size_t count);

 private:
  double hertz_ = 0.0;
  double phase_ = 0.0;     // 0..1 through one period
  double envelope_ = 0.0;  // ramps to 1 while a tone sounds, to 0 while silent
  double smoothed_ = 0.0;  // one-pole low-pass, as a real speaker rounds the edges
};

}  // namespace sound
