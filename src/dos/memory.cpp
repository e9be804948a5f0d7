#include <cstddef>

#include "dos/machine.h"
#include "rt/runtime.h"

// start.asm's copies of the register block (REG_AX and on) address these offsets.
static_assert(offsetof(rt::Regs, ax) == 0 && offsetof(rt::Regs, bx) == 2 && offsetof(rt::Regs, cx) == 4 &&
              offsetof(rt::Regs, dx) == 6 && offsetof(rt::Regs, bp) == 8 && offsetof(rt::Regs, si) == 10 &&
              offsetof(rt::Regs, di) == 12 && offsetof(rt::Regs, ds) == 14 && offsetof(rt::Regs, es) == 16 &&
              offsetof(rt::Regs, flags) == 18 && sizeof(rt::Regs) == 20);

namespace rt {

void Intr(uint8_t number, Regs& r) { dos_intr(number, &r); }

uint8_t* MemPtr(uint16_t segment, uint16_t offset) { return const_cast<uint8_t*>(dos::At(segment, offset)); }

// Read as the hardware and the BIOS change them: the tick count moves under the program.
uint8_t MemB(uint16_t segment, uint16_t offset) { return *dos::At(segment, offset); }
uint16_t MemW(uint16_t segment, uint16_t offset) {
  return *reinterpret_cast<volatile uint16_t*>(dos::At(segment, offset));
}
uint32_t MemL(uint16_t segment, uint16_t offset) {
  return *reinterpret_cast<volatile uint32_t*>(dos::At(segment, offset));
}

}  // namespace rt
