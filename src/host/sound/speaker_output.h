#pragma once
// Somewhere the speaker's tones go: an audio device, a WAV file.
#include <cstdint>

namespace sound {

class SpeakerOutput {
 public:
  virtual ~SpeakerOutput() = default;
  // From host time `atUs` the speaker sounds `hertz` (0: silent).
  virtual void Tone(int64_t atUs, double hertz) = 0;
  // No change will come for a time before `atUs`: an output may catch up that far.
  virtual void Reach(int64_t atUs) { (void)atUs; }
  // Whether Reach does anything: only then need the host wake to call it while idle.
  virtual bool CatchesUp() const { return false; }
};

}  // namespace sound
