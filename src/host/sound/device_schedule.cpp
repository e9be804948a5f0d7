#include "host/sound/device_schedule.h"

#include <algorithm>
#include <cmath>

namespace sound {

uint64_t DeviceSchedule::SampleOf(const Change& change) const {
  const double sample = clock_.SampleAt(change.atUs + kLatencyUs);
  return sample <= 0.0 ? 0 : static_cast<uint64_t>(std::llround(sample));
}

void DeviceSchedule::Fill(int64_t nowUs, int16_t* out, size_t count) {
  clock_.Observe(nowUs, rendered_);
  Render(out, count);
}

void DeviceSchedule::ObserveQueued(int64_t nowUs, uint64_t queued) {
  clock_.Observe(nowUs, rendered_ - std::min(queued, rendered_));
}

void DeviceSchedule::Render(int16_t* out, size_t count) {
  size_t done = 0;
  while (done < count) {
    // Of the changes due by now, only the last sounds: a tone set and stopped before its first
    // sample would otherwise leave half a period of it.
    bool due = false;
    double hertz = 0.0;
    while (!changes_.empty() && SampleOf(changes_.front()) <= rendered_) {
      due = true;
      hertz = changes_.front().hertz;
      changes_.pop_front();
    }
    if (due) synth_.SetTone(hertz);
    size_t run = count - done;
    if (!changes_.empty()) run = std::min<uint64_t>(run, SampleOf(changes_.front()) - rendered_);
    synth_.Render(out + done, run);
    done += run;
    rendered_ += run;
  }
}

void DeviceSchedule::Resume(int64_t nowUs) {
  const double playing = clock_.SampleAt(nowUs);
  if (playing > static_cast<double>(rendered_)) rendered_ = static_cast<uint64_t>(std::llround(playing));
  clock_.Observe(nowUs, rendered_);
}

}  // namespace sound
