#pragma once
// Keeps a playback stream a little ahead of what it plays, from the schedule: filled to kQueuedUs
// in whole periods whenever it has played down to kRefillUs, never further, so that each change
// is known before its sample is rendered. The stream's clock is learnt from the samples written
// less those it still holds. A stream that holds nothing once started (ALSA's null device) has
// no clock of its own: it is taken to play at its nominal rate from then, and so is paced by the
// host's clock.
#include <array>
#include <cstdint>
#include <limits>
#include <mutex>
#include <optional>

#include "host/sound/device_schedule.h"
#include "host/sound/pcm_stream.h"

namespace sound {

class PcmFeeder {
 public:
  static constexpr int64_t kPeriodUs = 10'000;
  static constexpr int64_t kQueuedUs = 40'000;
  static constexpr int64_t kRefillUs = 20'000;
  static constexpr size_t kPeriod = ToneSynth::kSampleRate * kPeriodUs / 1'000'000;
  static constexpr size_t kQueued = ToneSynth::kSampleRate * kQueuedUs / 1'000'000;
  static constexpr size_t kRefill = ToneSynth::kSampleRate * kRefillUs / 1'000'000;
  // Silent this long, the stream is left to run dry and the feeder waits for the next tone, so
  // that a run waiting in its menu does not wake fifty times a second. The next tone starts it
  // again within the latency, at its own time.
  static constexpr int64_t kRestBeforeSleepUs = 1'000'000;
  static constexpr int64_t kUntilNextTone = std::numeric_limits<int64_t>::max();

  // `schedule` is shared with whoever adds to it, under `mutex`.
  PcmFeeder(PcmStream& stream, DeviceSchedule& schedule, std::mutex& mutex)
      : stream_(stream), schedule_(schedule), mutex_(mutex) {}

  struct Next {
    bool alive;       // false: the stream failed for good
    int64_t untilUs;  // no need to step again before this host time (kUntilNextTone: a change)
  };
  // Fills the stream if it is down to its refill at host time `nowUs`, or answers when it will be.
  Next Step(int64_t nowUs);

 private:
  static constexpr long kUnderrun = -1;

  long Queued(int64_t nowUs);
  Next Restart(int64_t nowUs, long error);

  PcmStream& stream_;
  DeviceSchedule& schedule_;
  std::mutex& mutex_;
  uint64_t written_ = 0;  // since the stream last started empty
  bool started_ = false;
  bool clockKnown_ = false;  // whether the stream was seen to hold what it had not played
  bool clockless_ = false;
  int64_t startedUs_ = 0;  // when a clockless stream started
  std::optional<int64_t> restSinceUs_;
  std::array<int16_t, kQueued> samples_{};
};

}  // namespace sound
