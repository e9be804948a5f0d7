#pragma once
// Which sample an audio device asks for at a host time, learnt from when its callbacks come.
// A device's clock runs a little fast or slow against the host's; a line fitted to the
// callbacks of the last half minute or so follows it, smoothly and without minding their
// jitter. Until there are callbacks, the device is taken to run at its nominal rate.
#include <cstdint>

namespace sound {

class DeviceClock {
 public:
  // `startUs`: the host time of the device's sample 0; `rate`: its nominal samples per second.
  DeviceClock(int64_t startUs, double rate);

  // A callback at host time `hostUs` asked for the samples from `sample` on.
  void Observe(int64_t hostUs, uint64_t sample);
  // The sample the device asks for at host time `hostUs`.
  double SampleAt(int64_t hostUs) const;
  // The device's samples per second, as measured.
  double Rate() const { return Slope() * 1e6; }

 private:
  double Slope() const;  // samples per microsecond

  int64_t startUs_;
  double nominal_;  // samples per microsecond
  // The exponentially weighted fit: total weight, means, and co-moments of time and sample.
  double weight_ = 0.0;
  double meanT_ = 0.0;
  double meanS_ = 0.0;
  double ctt_ = 0.0;
  double cts_ = 0.0;
  int64_t lastUs_ = 0;
};

}  // namespace sound
