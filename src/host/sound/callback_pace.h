#pragma once
// When an audio device that asks by callback gets its next block. A device that plays what it
// takes asks again as its buffer drains; one that takes samples as fast as they come (ALSA's null
// device under SDL) asks again at once, and would keep a core busy rendering sound nobody hears.
// Such a device shows itself by running far ahead of the host's clock within its first seconds;
// from then on it is fed on the host's clock, at its nominal rate and a little ahead, and once
// the speaker has been silent for a second it waits for the next tone. A device that plays in
// real time is never held back, however its clock drifts.
#include <cstdint>
#include <limits>
#include <optional>

namespace sound {

class CallbackPace {
 public:
  // Further ahead than any device that plays holds, within the time it is judged in.
  static constexpr int64_t kClocklessAheadUs = 250'000;
  static constexpr int64_t kJudgedForUs = 2'000'000;
  // How far ahead of the host's clock a clockless device is fed.
  static constexpr int64_t kLeadUs = 20'000;
  static constexpr int64_t kRestBeforeWaitUs = 1'000'000;
  static constexpr int64_t kUntilNextTone = std::numeric_limits<int64_t>::max();

  // `startUs`: the host time the device starts at.
  explicit CallbackPace(int64_t startUs) : startUs_(startUs), fedUntilUs_(startUs) {}

  // The device asks at host time `nowUs`, the speaker silent with nothing waiting when `atRest`:
  // the host time to hand it its next block at (`nowUs` for at once), or kUntilNextTone.
  int64_t Due(int64_t nowUs, bool atRest);
  // A block lasting `blockUs` was handed over at host time `nowUs`.
  void Fed(int64_t nowUs, int64_t blockUs);
  bool Clockless() const { return clockless_; }

 private:
  int64_t startUs_;
  int64_t fedUntilUs_;  // the host time the device would reach, playing all it was fed from its start
  bool clockless_ = false;
  std::optional<int64_t> restSinceUs_;
};

}  // namespace sound
