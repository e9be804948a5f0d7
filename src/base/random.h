#pragma once
// The program's random generator: a 32-bit linear congruence.
#include <cstdint>

class RandomGenerator {
 public:
  void Seed(uint32_t state) { state_ = state; }
  uint32_t State() const { return state_; }
  // A number below n: one step, then (state x n) div 2^32.
  uint32_t Below(uint32_t n) {
    state_ = state_ * 134775813u + 1u;
    return static_cast<uint32_t>((static_cast<uint64_t>(state_) * n) >> 32);
  }

 private:
  uint32_t state_ = 0;
};

extern RandomGenerator Random;
