#pragma once
// The run time's heap: a fixed budget of bytes, first fit, 8-byte granules, free blocks merged.
#include <cstdint>
#include <map>
#include <vector>

#include "pc/zeroed_bytes.h"

namespace pc {

class Heap {
 public:
  static constexpr uint32_t kGranule = 8;

  explicit Heap(uint32_t bytes);

  uint32_t MaxAvail() const;  // the largest free block
  uint32_t MemAvail() const;  // all free bytes
  // A block of at least `size` bytes, or nullptr when no free block is large enough.
  uint8_t* TryTake(uint32_t size);
  // Gives a block back; `size` must be what it was taken with.
  void Release(uint8_t* block, uint32_t size);
  bool Owns(const uint8_t* block) const;
  // A hash of every byte of the blocks in use: drawing into an off-screen buffer changes it.
  uint64_t Fingerprint() const;

 private:
  static uint32_t Round(uint32_t size) { return (size + kGranule - 1) / kGranule * kGranule; }

  ZeroedBytes arena_;
  std::map<uint32_t, uint32_t> free_;   // offset -> size
  std::map<uint32_t, uint32_t> taken_;  // offset -> size
};

}  // namespace pc
