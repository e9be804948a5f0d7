#pragma once
// The heap's memory: conventional memory above the image up to the end of the program's block
// (linear addresses).
#include <cstdint>

namespace dos {

void StartHeap(uint32_t start, uint32_t end);

}  // namespace dos
