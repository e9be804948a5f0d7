#include "host/sound/device_clock.h"

#include <algorithm>
#include <cmath>

namespace sound {

namespace {
// How far back the callbacks count, and how much the nominal rate counts against them (as one
// callback half a second from their mean): the first second is mostly measurement already.
constexpr double kMemoryUs = 30e6;
constexpr double kNominalWeight = 0.5e6 * 0.5e6;
// A device this far from the fit has stalled or jumped: it is learnt afresh from there.
constexpr double kLostUs = 200'000;
// No device runs this far from its nominal rate; a fit that says so is taken no further.
constexpr double kMostDeviation = 0.1;
}  // namespace

DeviceClock::DeviceClock(int64_t startUs, double rate) : startUs_(startUs), nominal_(rate / 1e6) {}

double DeviceClock::Slope() const {
  const double slope = (cts_ + kNominalWeight * nominal_) / (ctt_ + kNominalWeight);
  return std::clamp(slope, nominal_ * (1 - kMostDeviation), nominal_ * (1 + kMostDeviation));
}

double DeviceClock::SampleAt(int64_t hostUs) const {
  const double t = static_cast<double>(hostUs - startUs_);
  if (weight_ == 0.0) return t * nominal_;
  return meanS_ + Slope() * (t - meanT_);
}

void DeviceClock::Observe(int64_t hostUs, uint64_t sample) {
  const double t = static_cast<double>(hostUs - startUs_);
  const auto s = static_cast<double>(sample);
  if (weight_ > 0.0 && std::fabs(s - SampleAt(hostUs)) > kLostUs * nominal_) weight_ = ctt_ = cts_ = 0.0;
  const double decay =
      weight_ == 0.0 ? 0.0 : std::exp(-static_cast<double>(std::max<int64_t>(0, hostUs - lastUs_)) / kMemoryUs);
  lastUs_ = hostUs;
  weight_ = weight_ * decay + 1.0;
  const double dt = t - meanT_;
  meanT_ += dt / weight_;
  meanS_ += (s - meanS_) / weight_;
  ctt_ = ctt_ * decay + dt * (t - meanT_);
  cts_ = cts_ * decay + dt * (s - meanS_);
}

}  // namespace sound
