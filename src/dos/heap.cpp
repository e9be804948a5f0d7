/*
 * Serves memory requests from one list of free blocks whose headers sit inside the free memory
 * itself. StartHeap lays down a single block and must run before the first allocation; GetMem
 * carves from the first block that fits, and FreeMem puts memory back in address order. Operators
 * new and delete build on these two.
 */
#include "dos/heap.h"

#include <cstddef>
#include <new>

#include "dos/machine.h"
#include "rt/runtime.h"

namespace dos {

namespace {

constexpr uint32_t kGranule = 8;

// Kept in the free blocks themselves, in address order.
struct FreeBlock {
  FreeBlock* next;
  uint32_t size;
};

FreeBlock* freeList = nullptr;

uint32_t Round(uint32_t size) { return (size == 0 ? 1 : size + kGranule - 1) / kGranule * kGranule; }

void AddRange(uint32_t start, uint32_t end, FreeBlock**& tail) {
  // Start rounds up and end rounds down, so the block stays inside the range: 1003 to 1030 becomes
  // 1008 to 1024, 16 bytes.
  start = (start + kGranule - 1) / kGranule * kGranule;
  end = end / kGranule * kGranule;
  if (end <= start) return;
  auto* block = reinterpret_cast<FreeBlock*>(LinearPointer(start));
  block->next = nullptr;
  block->size = end - start;
  *tail = block;
  tail = &block->next;
}

}  // namespace

void StartHeap(uint32_t start, uint32_t end) {
  freeList = nullptr;
  FreeBlock** tail = &freeList;
  AddRange(start, end, tail);
}

}  // namespace dos

namespace rt {

uint32_t MaxAvail() {
  uint32_t best = 0;
  for (const dos::FreeBlock* b = dos::freeList; b != nullptr; b = b->next)
    if (b->size > best) best = b->size;
  return best;
}

uint32_t MemAvail() {
  uint32_t total = 0;
  for (const dos::FreeBlock* b = dos::freeList; b != nullptr; b = b->next) total += b->size;
  return total;
}

uint8_t* GetMem(uint32_t size) {
  const uint32_t need = dos::Round(size);
  for (dos::FreeBlock** link = &dos::freeList; *link != nullptr; link = &(*link)->next) {
    dos::FreeBlock* block = *link;
    if (block->size < need) continue;
    if (block->size == need) {
      *link = block->next;
    } else {
      // Sizes are multiples of 8, so a remainder always has room for its header, a 4-byte pointer
      // and a 4-byte size.
      auto* rest = reinterpret_cast<dos::FreeBlock*>(reinterpret_cast<uint8_t*>(block) + need);
      rest->next = block->next;
      rest->size = block->size - need;
      *link = rest;
    }
    return reinterpret_cast<uint8_t*>(block);
  }
  // This ends the program, so callers never get a null pointer.
  HeapError();
}

// The size must be the one given to GetMem, since the block itself holds no record of it.
void FreeMem(uint8_t* pointer, uint32_t size) {
  if (pointer == nullptr) return;
  const uint32_t length = dos::Round(size);
  auto* block = reinterpret_cast<dos::FreeBlock*>(pointer);
  const uint32_t at = dos::LinearOf(pointer);
  dos::FreeBlock** link = &dos::freeList;
  dos::FreeBlock* before = nullptr;
  while (*link != nullptr && dos::LinearOf(*link) < at) {
    before = *link;
    link = &(*link)->next;
  }
  block->next = *link;
  block->size = length;
  *link = block;
  // Merging with the following block comes first, so the merge with the preceding one below adds
  // the combined size.
  if (block->next != nullptr && at + length == dos::LinearOf(block->next)) {
    block->size += block->next->size;
    block->next = block->next->next;
  }
  if (before != nullptr && dos::LinearOf(before) + before->size == at) {
    before->size += block->size;
    before->next = block->next;
  }
}

void HeapError() {
  WriteLn("Runtime error 203: heap overflow");
  FatalHalt(203);
}

}  // namespace rt

// The C++ objects' own allocations come from the same heap, their size kept in front.
namespace {
constexpr uint32_t kSizeField = 8;
}

void* operator new(std::size_t size) {
  // The stored size includes the field itself, so delete can pass it straight to FreeMem.
  uint8_t* block = rt::GetMem(static_cast<uint32_t>(size) + kSizeField);
  *reinterpret_cast<uint32_t*>(block) = static_cast<uint32_t>(size) + kSizeField;
  return block + kSizeField;
}

void operator delete(void* pointer) noexcept {
  if (pointer == nullptr) return;
  uint8_t* block = static_cast<uint8_t*>(pointer) - kSizeField;
  rt::FreeMem(block, *reinterpret_cast<uint32_t*>(block));
}

void operator delete(void* pointer, std::size_t) noexcept { operator delete(pointer); }
