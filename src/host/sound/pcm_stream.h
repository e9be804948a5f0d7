#pragma once
// A playback stream as the feeder writes to it: 16-bit mono samples at ToneSynth::kSampleRate.
// Errors are negative codes, handed back to Recover.
#include <cstddef>
#include <cstdint>

namespace sound {

class PcmStream {
 public:
  virtual ~PcmStream() = default;
  // The samples written and not yet played, or an error (an underrun).
  virtual long Queued() = 0;
  // Writes up to `count` samples; answers how many it took, or an error.
  virtual long Write(const int16_t* samples, size_t count) = 0;
  // Starts playing what was written, if it does not yet.
  virtual void Start() = 0;
  // After an error: true when the stream goes on, empty, with the next write.
  virtual bool Recover(long error) = 0;
};

}  // namespace sound
