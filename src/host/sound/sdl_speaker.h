#pragma once
// The speaker through the machine's audio device. Without a device it stays silent.
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>

#include "host/sound/speaker_output.h"
#include "host/sound/tone_synth.h"

namespace sound {

class SdlSpeaker : public SpeakerOutput {
 public:
  // Opens the default audio device; nullptr when there is none (or no audio library).
  static std::unique_ptr<SdlSpeaker> Open(int64_t nowUs);
  ~SdlSpeaker() override;

  void Tone(int64_t atUs, double hertz) override;

 private:
  SdlSpeaker() = default;
  static void Callback(void* self, uint8_t* stream, int length);
  void Fill(int16_t* out, size_t count);

  struct Change {
    uint64_t sample;
    double hertz;
  };
  uint32_t device_ = 0;
  int64_t startUs_ = 0;
  uint64_t rendered_ = 0;
  std::mutex mutex_;
  std::deque<Change> changes_;
  ToneSynth synth_;
};

}  // namespace sound
