/*
 * Plays tones through a thread of its own, which alternates between stepping the feeder and
 * sleeping until the host time that step named. Tones enter the schedule under the mutex the
 * feeder also takes.
 */
#include "host/sound/alsa_speaker.h"

namespace sound {

std::unique_ptr<AlsaSpeaker> AlsaSpeaker::Open(int64_t nowUs) {
  std::unique_ptr<AlsaPcm> pcm = AlsaPcm::Open();
  if (!pcm) return nullptr;
  return std::unique_ptr<AlsaSpeaker>(new AlsaSpeaker(nowUs, std::move(pcm)));
}

AlsaSpeaker::~AlsaSpeaker() {
  {
    // Set under the lock, so that Feed cannot miss it between testing and sleeping.
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void AlsaSpeaker::Start() { thread_ = std::thread(&AlsaSpeaker::Feed, this); }

void AlsaSpeaker::Tone(int64_t atUs, double hertz) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (failed_) return;
    schedule_.Add(atUs, hertz);
    toneCame_ = true;
  }
  wake_.notify_all();
}

void AlsaSpeaker::Feed() {
  for (;;) {
    // Step locks mutex_ itself, so it runs before the lock below: holding it here would deadlock.
    const PcmFeeder::Next next = feeder_.Step(clock_.Now());
    std::unique_lock<std::mutex> lock(mutex_);
    if (!next.alive) failed_ = true;  // tones are dropped from here: the device is gone
    if (failed_ || stopping_) return;
    if (next.untilUs == PcmFeeder::kUntilNextTone) {
      toneCame_ = false;
      wake_.wait(lock, [this] { return stopping_ || toneCame_; });
    } else if (next.untilUs > clock_.Now())
      wake_.wait_until(lock, clock_.TimePoint(next.untilUs), [this] { return stopping_; });
    if (stopping_) return;
  }
}

}  // namespace sound
