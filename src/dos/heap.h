#pragma once
// The heap: conventional memory above the image up to the end of the program's block, first fit
// in 8-byte granules, free blocks merged.
#include <cstdint>

namespace dos {

void StartHeap(uint32_t start, uint32_t end);

}  // namespace dos
