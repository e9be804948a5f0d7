#pragma once
// The host's clock where the host cannot be asked (on an audio thread): the same steady clock,
// counted from the host time it was made at.
#include <chrono>
#include <cstdint>

namespace sound {

class HostClock {
 public:
  explicit HostClock(int64_t nowUs) : startUs_(nowUs) {}
  int64_t Now() const {
    return startUs_ +
           std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }
  // The steady clock's time point for host time `atUs`.
  std::chrono::steady_clock::time_point TimePoint(int64_t atUs) const {
    return start_ + std::chrono::microseconds(atUs - startUs_);
  }

 private:
  int64_t startUs_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace sound
