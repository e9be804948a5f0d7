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
  size_t done = 0;
  while (done < count) {
    while (!changes_.empty() && SampleOf(changes_.front()) <= rendered_) {
      synth_.SetTone(changes_.front().hertz);
      changes_.pop_front();
    }
    size_t run = count - done;
    if (!changes_.empty()) run = std::min<uint64_t>(run, SampleOf(changes_.front()) - rendered_);
    synth_.Render(out + done, run);
    done += run;
    rendered_ += run;
  }
}

}  // namespace sound
