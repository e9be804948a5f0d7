#pragma once
// The PC speaker as samples: a square wave at the timer's frequency, at a moderate level,
// softened a little so that starts do not click. A tone that stops plays on to the end of its
// half period, so that the wave ends where it changes sides and leaves no one-sided pulse.
#include <cstddef>
#include <cstdint>

namespace sound {

class ToneSynth {
 public:
  static constexpr int kSampleRate = 44100;

  void SetTone(double hertz);
  double Tone() const { return hertz_; }
  void Render(int16_t* out, size_t count);
  // Silent, and nothing left to sound: every sample from here is 0 until the next tone.
  bool AtRest() const;

 private:
  double hertz_ = 0.0;     // as set
  double playing_ = 0.0;   // the wave's frequency; stays on a stopped tone to its half period's end
  double phase_ = 0.0;     // 0..1 through one period
  double envelope_ = 0.0;  // ramps to 1 as a tone starts
  double smoothed_ = 0.0;  // one-pole low-pass, as a real speaker rounds the edges
};

}  // namespace sound
