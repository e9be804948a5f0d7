/*
 * Keeps a stream filled by repeated steps: each counts what is still queued, then either names the
 * time to come back or renders and writes more. A negative count or write goes to Restart, which
 * starts the count afresh and lets the schedule skip ahead. The mutex is held only around the
 * schedule, not while writing, so that adding a tone does not wait for the device.
 */
#include "host/sound/pcm_feeder.h"

#include <cmath>

namespace sound {

namespace {
// How long the stream takes to play `samples`, rounded up: waking earlier only finds it short of them.
int64_t UsToPlay(long samples) { return (samples * 1'000'000 + ToneSynth::kSampleRate - 1) / ToneSynth::kSampleRate; }
}  // namespace

long PcmFeeder::Queued(int64_t nowUs) {
  if (clockless_) {
    if (!started_) return static_cast<long>(written_);
    const double played = static_cast<double>(nowUs - startedUs_) * ToneSynth::kSampleRate / 1e6;
    const double queued = static_cast<double>(written_) - played;
    return queued < 0.0 ? kUnderrun : static_cast<long>(std::lround(queued));
  }
  if (!started_) return static_cast<long>(written_);  // some devices count only once started
  const long queued = stream_.Queued();
  // Only the first count after the start decides this: zero then means the stream has no clock,
  // and the count is redone from host time.
  if (!clockKnown_) {
    clockKnown_ = true;
    if (queued == 0) {
      clockless_ = true;
      return Queued(nowUs);
    }
  }
  return queued;
}

PcmFeeder::Next PcmFeeder::Restart(int64_t nowUs, long error) {
  // A clockless stream's underrun is worked out in Queued, so there is no device error to recover
  // from.
  if (!clockless_ && !stream_.Recover(error)) return {false, nowUs};
  written_ = 0;
  started_ = false;
  const std::lock_guard<std::mutex> lock(mutex_);
  schedule_.Resume(nowUs);
  return {true, nowUs};
}

PcmFeeder::Next PcmFeeder::Step(int64_t nowUs) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!schedule_.AtRest())
      restSinceUs_.reset();
    else if (!restSinceUs_)
      restSinceUs_ = nowUs;
  }
  if (restSinceUs_ && nowUs - *restSinceUs_ >= kRestBeforeSleepUs) return {true, kUntilNextTone};
  const long queued = Queued(nowUs);
  if (queued < 0) return Restart(nowUs, queued);
  if (static_cast<size_t>(queued) > kRefill) return {true, nowUs + UsToPlay(queued - static_cast<long>(kRefill))};
  // Whole periods only: with 15 ms queued, the 25 ms of room takes 20 ms.
  const size_t count = (kQueued - static_cast<size_t>(queued)) / kPeriod * kPeriod;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    schedule_.ObserveQueued(nowUs, static_cast<uint64_t>(queued));
    schedule_.Render(samples_.data(), count);
  }
  for (size_t done = 0; done < count;) {
    const long wrote = stream_.Write(samples_.data() + done, count - done);
    if (wrote < 0) return Restart(nowUs, wrote);
    done += static_cast<size_t>(wrote);
  }
  written_ += count;
  if (!started_) {
    stream_.Start();
    started_ = true;
    startedUs_ = nowUs;
  }
  return {true, nowUs};
}

}  // namespace sound
