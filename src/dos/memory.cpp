#include "dos/machine.h"
#include "rt/runtime.h"

namespace dos {

uint32_t DataBase() {
  uint16_t ds;
  asm("mov %%ds, %0" : "=r"(ds));
  return static_cast<uint32_t>(ds) * 16;
}

uint16_t CodeSegment() {
  uint16_t cs;
  asm("mov %%cs, %0" : "=r"(cs));
  return cs;
}

}  // namespace dos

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
