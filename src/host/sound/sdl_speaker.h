#pragma once
// The speaker through SDL's audio device, its callbacks paced on the host's clock where the device
// does not pace them itself.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

#include "host/sound/callback_pace.h"
#include "host/sound/device_schedule.h"
#include "host/sound/device_speaker.h"
#include "host/sound/host_clock.h"

namespace sound {

class SdlSpeaker : public DeviceSpeaker {
 public:
  // Opens the default audio device, not yet playing; nullptr when there is none (or no SDL).
  static std::unique_ptr<SdlSpeaker> Open(int64_t nowUs);
  ~SdlSpeaker() override;

  void Tone(int64_t atUs, double hertz) override;
  void Start() override;

 private:
  explicit SdlSpeaker(int64_t nowUs) : clock_(nowUs), schedule_(nowUs), pace_(nowUs) {}
  static void Callback(void* self, uint8_t* stream, int length);
  // On the device's thread, until the next block is due.
  void WaitForTurn(std::unique_lock<std::mutex>& lock);

  uint32_t device_ = 0;
  HostClock clock_;   // read on the device's thread
  std::mutex mutex_;  // the schedule, the pace and whether to stop
  DeviceSchedule schedule_;
  CallbackPace pace_;
  bool stopping_ = false;
  bool toneCame_ = false;
  std::condition_variable wake_;
};

}  // namespace sound
