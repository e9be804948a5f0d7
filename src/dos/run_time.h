#pragma once
// The heap's memory: conventional memory above the data segment up to the end of the program's
// block. The program data area at 7000:0000, where the system keeps its palette buffers, is left
// out.
#include <cstdint>

namespace dos {

struct MemoryArea {
  uint32_t start, end;  // linear addresses
};

// The program's own buffers at a fixed place, which the heap must not hand out.
constexpr MemoryArea kProgramDataArea{0x70000, 0x70180};

void StartHeap(uint32_t start, uint32_t end);

}  // namespace dos
