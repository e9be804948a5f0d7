#pragma once
// The heap, written once above the run time's seam: the memory ranges the machine gives it, first
// fit in 8-byte granules, free blocks merged. The free list lives in the free blocks themselves, in
// address order, as 32-bit offsets from the first range, so that a granule holds a free block's
// header on every machine.
#include <cstdint>

namespace rt {

class Heap {
 public:
  static constexpr uint32_t kGranule = 8;

  // Adds a range of memory, above every range added before it and within 4 GB of the first; the
  // parts of granules at its ends are left out.
  void AddRange(uint8_t* start, uint32_t bytes);

  uint32_t MaxAvail() const;  // the largest free block
  uint32_t MemAvail() const;  // all free bytes
  // A block of at least `size` bytes, or nullptr when no free block is large enough.
  uint8_t* TryTake(uint32_t size);
  // Gives a block back; `size` must be what it was taken with. A block that is not one ends the
  // program with the run time's error.
  void Release(uint8_t* block, uint32_t size);

  // Each block in use, in address order, as (start, bytes).
  template <class Visit>
  void ForEachTaken(Visit visit) const {
    uint32_t free = free_;
    for (int i = 0; i < ranges_; ++i) {
      uint32_t at = range_[i].start;
      while (at < range_[i].end) {
        const uint32_t next = free != kNone && free < range_[i].end ? free : range_[i].end;
        if (next > at) visit(base_ + at, next - at);
        if (next == range_[i].end) break;
        at = next + Header(free).size;
        free = Header(free).next;
      }
    }
  }

 private:
  struct FreeBlock {
    uint32_t next;  // kNone at the end
    uint32_t size;
  };
  struct Range {
    uint32_t start, end;  // offsets from base_
  };
  static constexpr uint32_t kNone = 0xFFFFFFFF;
  static constexpr int kMaxRanges = 4;
  static_assert(sizeof(FreeBlock) <= kGranule);

  static uint32_t Round(uint32_t size) { return (size == 0 ? 1 : size + kGranule - 1) / kGranule * kGranule; }
  FreeBlock& Header(uint32_t offset) const { return *reinterpret_cast<FreeBlock*>(base_ + offset); }
  int RangeOf(uint32_t offset) const;  // -1 outside every range
  bool IsBlock(uint32_t at, uint32_t length) const;

  uint8_t* base_ = nullptr;
  uint32_t free_ = kNone;
  Range range_[kMaxRanges] = {};
  int ranges_ = 0;
};

// The heap's calls as the program makes them, on the run time's heap.
uint32_t MaxAvail();
uint32_t MemAvail();
uint8_t* GetMem(uint32_t size);  // ends the program with the heap error when it cannot
void FreeMem(uint8_t* block, uint32_t size);

}  // namespace rt
