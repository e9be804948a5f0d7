#pragma once
// A 64-bit hash of bytes, eight at a step: the idle detection hashes the screen and the heap's
// blocks to tell drawing from waiting.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pc {

constexpr uint64_t kByteHashStart = 1469598103934665603ull;

// Goes on from `hash`, so that several stretches hash as one.
inline uint64_t HashBytes(const uint8_t* bytes, size_t size, uint64_t hash = kByteHashStart) {
  constexpr uint64_t kPrime = 1099511628211ull;
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = (hash ^ word) * kPrime;
    hash ^= hash >> 29;
  }
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

}  // namespace pc
