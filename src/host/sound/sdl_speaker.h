#pragma once
// The speaker through the machine's audio device. Without a device it stays silent.
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>

#include "host/sound/device_schedule.h"
#include "host/sound/speaker_output.h"

namespace sound {

class SdlSpeaker : public SpeakerOutput {
 public:
  // Opens the default audio device; nullptr when there is none (or no audio library).
  static std::unique_ptr<SdlSpeaker> Open(int64_t nowUs);
  ~SdlSpeaker() override;

  void Tone(int64_t atUs, double hertz) override;

 private:
  explicit SdlSpeaker(int64_t nowUs) : startUs_(nowUs), schedule_(nowUs) {}
  static void Callback(void* self, uint8_t* stream, int length);
  int64_t HostNow() const;

  uint32_t device_ = 0;
  // The host's clock, read on the device's thread: the same steady clock, from the same time.
  int64_t startUs_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::mutex mutex_;
  DeviceSchedule schedule_;
};

}  // namespace sound
