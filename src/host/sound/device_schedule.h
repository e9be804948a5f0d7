#pragma once
// The speaker's tones for an audio device that asks for samples in blocks, on a clock of its own:
// each change lands at the sample the device plays a fixed latency after the change's host
// time, by the device's clock as its blocks show it. A change whose sample has already been
// rendered when it comes (one made before the device opened) takes effect at once: a run of
// them is folded into the last, never played out late one after another.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "host/sound/device_clock.h"
#include "host/sound/tone_synth.h"

namespace sound {

class DeviceSchedule {
 public:
  // Changes are placed this far behind the program's clock, so that each one lands at its own
  // sample even though the device holds samples ahead of what it plays.
  static constexpr int64_t kLatencyUs = 60'000;

  // `startUs`: the host time the device starts at.
  explicit DeviceSchedule(int64_t startUs) : clock_(startUs, ToneSynth::kSampleRate) {}

  // From host time `atUs` the speaker sounds `hertz` (0: silent); times come in order.
  void Add(int64_t atUs, double hertz) { changes_.push_back({atUs, hertz}); }

  // A device that asks by callback: at host time `nowUs` it asks for its next `count` samples.
  void Fill(int64_t nowUs, int16_t* out, size_t count);

  // A device that is written to: at host time `nowUs`, `queued` of the samples rendered so far
  // were still to be played.
  void ObserveQueued(int64_t nowUs, uint64_t queued);
  // The next `count` samples.
  void Render(int16_t* out, size_t count);
  // No change is waiting and the last has died away: every sample from here is 0.
  bool AtRest() const { return changes_.empty() && synth_.AtRest(); }
  // The device dropped what it held and plays from what comes next (after an underrun): the
  // samples it should be playing at `nowUs` are skipped, so that later changes keep their times.
  void Resume(int64_t nowUs);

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
