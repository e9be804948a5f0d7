/*
 * Serves memory from a single free list threaded through the free blocks in address order.
 * AddRange seeds the list, TryTake unlinks or splits the first block that fits, and Release checks
 * a returned block, links it in and merges it with its neighbours. Taken blocks carry no header,
 * so the caller must give the size again on release.
 */
#include "rt/heap.h"

#include "rt/runtime.h"
#include "rt/runtime_error.h"

namespace rt {

void Heap::AddRange(uint8_t* start, uint32_t bytes) {
  if (ranges_ == kMaxRanges) return;
  if (base_ == nullptr) base_ = start;
  const uintptr_t first = reinterpret_cast<uintptr_t>(base_), at = reinterpret_cast<uintptr_t>(start);
  // Offsets count from base_, and the ends round inwards: a range 13 bytes above base_ with 20
  // bytes becomes 16 to 32.
  const auto from = static_cast<uint32_t>((at - first + kGranule - 1) / kGranule * kGranule);
  const auto to = static_cast<uint32_t>((at - first + bytes) / kGranule * kGranule);
  if (to <= from) return;
  range_[ranges_++] = {from, to};
  Header(from) = {kNone, to - from};
  // Appending at the tail keeps the list in address order only because ranges arrive in ascending
  // order.
  uint32_t* tail = &free_;
  while (*tail != kNone) tail = &Header(*tail).next;
  *tail = from;
}

uint32_t Heap::MaxAvail() const {
  uint32_t best = 0;
  for (uint32_t b = free_; b != kNone; b = Header(b).next)
    if (Header(b).size > best) best = Header(b).size;
  return best;
}

uint32_t Heap::MemAvail() const {
  uint32_t total = 0;
  for (uint32_t b = free_; b != kNone; b = Header(b).next) total += Header(b).size;
  return total;
}

uint8_t* Heap::TryTake(uint32_t size) {
  const uint32_t need = Round(size);
  for (uint32_t* link = &free_; *link != kNone; link = &Header(*link).next) {
    const uint32_t block = *link;
    const FreeBlock found = Header(block);
    if (found.size < need) continue;
    if (found.size == need) {
      *link = found.next;
    } else {
      // Sizes are whole granules, so a remainder has room for its header: taking 13 bytes from a
      // free block of 32 at offset 0 uses 16 and leaves 16 at offset 16.
      Header(block + need) = {found.next, found.size - need};
      *link = block + need;
    }
    return base_ + block;
  }
  return nullptr;
}

int Heap::RangeOf(uint32_t offset) const {
  for (int i = 0; i < ranges_; ++i)
    if (offset >= range_[i].start && offset < range_[i].end) return i;
  return -1;
}

// Inside one range, on a granule, and overlapping no free block.
bool Heap::IsBlock(uint32_t at, uint32_t length) const {
  const int range = RangeOf(at);
  if (at % kGranule != 0 || range < 0 || length > range_[range].end - at) return false;
  for (uint32_t b = free_; b != kNone; b = Header(b).next)
    if (b < at + length && at < b + Header(b).size) return false;
  return true;
}

void Heap::Release(uint8_t* pointer, uint32_t size) {
  if (pointer == nullptr) return;
  const uint32_t length = Round(size);
  const uintptr_t address = reinterpret_cast<uintptr_t>(pointer), first = reinterpret_cast<uintptr_t>(base_);
  const auto at = static_cast<uint32_t>(address - first);
  // The full-width difference is tested because `at` holds just its low 32 bits. A block that is
  // already free overlaps the list and fails here too.
  if (base_ == nullptr || address < first || address - first >= kNone || !IsBlock(at, length))
    RuntimeError(204, "invalid pointer operation");
  uint32_t* link = &free_;
  uint32_t before = kNone;
  while (*link != kNone && *link < at) {
    before = *link;
    link = &Header(*link).next;
  }
  FreeBlock& block = Header(at);
  block = {*link, length};
  *link = at;
  // Blocks of two ranges never merge, even where the ranges meet.
  if (block.next != kNone && at + length == block.next && RangeOf(block.next) == RangeOf(at)) {
    // The following block is absorbed first, so the merge below carries both: 16 bytes released at
    // 16, between free blocks of 16 at 0 and 32, end as 48 at 0.
    block.size += Header(block.next).size;
    block.next = Header(block.next).next;
  }
  if (before != kNone && before + Header(before).size == at && RangeOf(before) == RangeOf(at)) {
    Header(before).size += block.size;
    Header(before).next = block.next;
  }
}

uint32_t MaxAvail() { return TheHeap().MaxAvail(); }
uint32_t MemAvail() { return TheHeap().MemAvail(); }

uint8_t* GetMem(uint32_t size) {
  uint8_t* block = TheHeap().TryTake(size);
  if (block == nullptr) RuntimeError(203, "heap overflow");
  return block;
}

void FreeMem(uint8_t* block, uint32_t size) { TheHeap().Release(block, size); }

}  // namespace rt
