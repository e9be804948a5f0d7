/*
 * Hands out blocks of one fixed arena, first fit by lowest offset. Two ordered maps from offset to
 * size describe it: free_ holds the gaps, taken_ the blocks in use. TryTake moves space from the
 * first to the second and Release moves it back, merging gaps that touch.
 */
#include "pc/heap.h"

#include "pc/byte_hash.h"

#include <stdexcept>

namespace pc {

Heap::Heap(uint32_t bytes) : arena_(bytes / kGranule * kGranule) {
  if (!arena_.empty()) free_[0] = static_cast<uint32_t>(arena_.size());
}

uint32_t Heap::MaxAvail() const {
  uint32_t best = 0;
  for (const auto& [offset, size] : free_) best = std::max(best, size);
  return best;
}

uint32_t Heap::MemAvail() const {
  uint32_t total = 0;
  for (const auto& [offset, size] : free_) total += size;
  return total;
}

uint8_t* Heap::TryTake(uint32_t size) {
  // A request for 0 bytes counts as 1, so it too gets an offset of its own in taken_.
  const uint32_t need = Round(size == 0 ? 1 : size);
  for (auto it = free_.begin(); it != free_.end(); ++it) {
    if (it->second < need) continue;
    const uint32_t offset = it->first, rest = it->second - need;
    free_.erase(it);
    if (rest > 0) free_[offset + need] = rest;
    taken_[offset] = need;
    return arena_.data() + offset;
  }
  return nullptr;
}

void Heap::Release(uint8_t* block, uint32_t size) {
  if (block == nullptr) return;
  const auto offset = static_cast<uint32_t>(block - arena_.data());
  const auto it = taken_.find(offset);
  if (!Owns(block) || it == taken_.end() || it->second != Round(size == 0 ? 1 : size))
    throw std::logic_error("heap: release of a block that was not taken with that size");
  uint32_t start = offset, length = it->second;
  taken_.erase(it);
  // With gaps at 0..31 and 48..63, releasing 32..47 joins the later gap, then the earlier, leaving
  // one of 64 bytes at 0.
  auto next = free_.lower_bound(start);
  if (next != free_.end() && start + length == next->first) {
    length += next->second;
    next = free_.erase(next);
  }
  if (next != free_.begin()) {
    auto prev = std::prev(next);
    if (prev->first + prev->second == start) {
      start = prev->first;
      length += prev->second;
      free_.erase(prev);
    }
  }
  free_[start] = length;
}

bool Heap::Owns(const uint8_t* block) const {
  return !arena_.empty() && block >= arena_.data() && block < arena_.data() + arena_.size();
}

// Covers only the contents of taken blocks, in offset order; bytes in gaps don't affect it.
uint64_t Heap::Fingerprint() const {
  uint64_t hash = kByteHashStart;
  for (const auto& [offset, size] : taken_) hash = HashBytes(arena_.data() + offset, size, hash);
  return hash;
}

}  // namespace pc
