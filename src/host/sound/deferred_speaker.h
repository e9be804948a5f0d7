#pragma once
// The audio device opened on a thread of its own, so that the run does not wait for it. Tones
// made meanwhile are kept, by host time, and handed to the device before it starts: those still
// within its latency play at their times, those too late only leave the tone they set. Tones
// that can no longer matter are let go as new ones come, so that a long open (or one that
// fails) keeps only a few.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "host/sound/device_speaker.h"
#include "host/sound/host_clock.h"

namespace sound {

class DeferredSpeaker : public SpeakerOutput {
 public:
  // Opens a device at the host time it is called with; nullptr when there is none.
  using Opener = std::function<std::unique_ptr<DeviceSpeaker>(int64_t nowUs)>;

  // Starts opening at host time `nowUs`.
  DeferredSpeaker(int64_t nowUs, Opener open);
  // Waits for an open still under way, then closes the device.
  ~DeferredSpeaker() override;

  void Tone(int64_t atUs, double hertz) override;

  // The tones kept for the device while it opens.
  size_t Pending() const;

 private:
  struct Change {
    int64_t atUs;
    double hertz;
  };
  void OpenDevice(Opener open);

  HostClock clock_;
  mutable std::mutex mutex_;
  std::deque<Change> pending_;
  bool opening_ = true;
  std::unique_ptr<DeviceSpeaker> device_;
  std::thread thread_;
};

}  // namespace sound
