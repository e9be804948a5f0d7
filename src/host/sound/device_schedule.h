#pragma once
// The speaker's tones for an audio device that asks for samples in blocks, on a clock of its own:
// each change lands at the sample the device asks for a fixed latency after the change's host
// time, by the device's clock as its callbacks show it.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "host/sound/device_clock.h"
#include "host/sound/tone_synth.h"

namespace sound {

class DeviceSchedule {
 public:
  // Changes are placed this far behind the program's clock, so that each one lands at its own
  // sample even though the device asks for samples a block ahead.
  static constexpr int64_t kLatencyUs = 60'000;

  // `startUs`: the host time the device starts at.
  explicit DeviceSchedule(int64_t startUs) : clock_(startUs, ToneSynth::kSampleRate) {}

  // From host time `atUs` the speaker sounds `hertz` (0: silent); times come in order.
  void Add(int64_t atUs, double hertz) { changes_.push_back({atUs, hertz}); }
  // The device asks, at host time `nowUs`, for its next `count` samples.
  void Fill(int64_t nowUs, int16_t* out, size_t count);

 private:
  struct Change {
    int64_t atUs;
    double hertz;
  };
  uint64_t SampleOf(const Change& change) const;

  DeviceClock clock_;
  uint64_t rendered_ = 0;
  std::deque<Change> changes_;
  ToneSynth synth_;
};

}  // namespace sound
