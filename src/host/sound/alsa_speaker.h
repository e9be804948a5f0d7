#pragma once
// The speaker through ALSA's default device, fed by a thread of its own. Lighter than SDL's
// audio: only ALSA's library and the plugins of the device it names are loaded.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

#include "host/sound/alsa_pcm.h"
#include "host/sound/device_schedule.h"
#include "host/sound/device_speaker.h"
#include "host/sound/host_clock.h"
#include "host/sound/pcm_feeder.h"

namespace sound {

class AlsaSpeaker : public DeviceSpeaker {
 public:
  // Opens the default device at host time `nowUs`; nullptr without the library or a device.
  static std::unique_ptr<AlsaSpeaker> Open(int64_t nowUs);
  ~AlsaSpeaker() override;

  void Tone(int64_t atUs, double hertz) override;
  void Start() override;

 private:
  AlsaSpeaker(int64_t nowUs, std::unique_ptr<AlsaPcm> pcm)
      : clock_(nowUs), pcm_(std::move(pcm)), schedule_(nowUs), feeder_(*pcm_, schedule_, mutex_) {}
  void Feed();

  HostClock clock_;
  std::unique_ptr<AlsaPcm> pcm_;
  std::mutex mutex_;  // the schedule, and whether to stop
  DeviceSchedule schedule_;
  PcmFeeder feeder_;
  bool failed_ = false;
  bool stopping_ = false;
  bool toneCame_ = false;  // since the feeder last went to sleep until one
  std::condition_variable wake_;
  std::thread thread_;
};

}  // namespace sound
