#pragma once
// A 64-bit hash of bytes, eight at a step: the idle detection hashes the screen and the heap's
// blocks to tell drawing from waiting.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pc {

constexpr uint64_t kByteHashStart = 1469598103934665603ull;

namespace byte_hash_detail {
inline uint64_t Step(uint64_t hash, uint64_t word) {
  constexpr uint64_t kPrime = 1099511628211ull;
  hash = (hash ^ word) * kPrime;
  return hash ^ (hash >> 29);
}
}  // namespace byte_hash_detail

// Goes on from `hash`, so that several stretches hash as one. Four lanes of eight bytes each,
// folded together at the end: their multiplications overlap rather than wait on each other.
inline uint64_t HashBytes(const uint8_t* bytes, size_t size, uint64_t hash = kByteHashStart) {
  using byte_hash_detail::Step;
  size_t i = 0;
  if (size >= 32) {
    uint64_t lanes[4] = {hash, hash ^ 0x9E3779B97F4A7C15ull, hash ^ 0xC2B2AE3D27D4EB4Full,
                         hash ^ 0x165667B19E3779F9ull};
    for (; i + 32 <= size; i += 32)
      for (size_t lane = 0; lane < 4; ++lane) {
        uint64_t word;
        std::memcpy(&word, bytes + i + 8 * lane, 8);
        lanes[lane] = Step(lanes[lane], word);
      }
    hash = Step(Step(Step(lanes[0], lanes[1]), lanes[2]), lanes[3]);
  }
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    hash = Step(hash, word);
  }
  constexpr uint64_t kPrime = 1099511628211ull;
  for (; i < size; ++i) hash = (hash ^ bytes[i]) * kPrime;
  return hash;
}

}  // namespace pc
