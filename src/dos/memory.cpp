#include <cstddef>

#include "dos/idle.h"
#include "dos/machine.h"
#include "rt/runtime.h"

// start.asm's copies of the register block (REG_AX and on) address these offsets.
static_assert(offsetof(rt::Regs, ax) == 0 && offsetof(rt::Regs, bx) == 2 && offsetof(rt::Regs, cx) == 4 &&
              offsetof(rt::Regs, dx) == 6 && offsetof(rt::Regs, bp) == 8 && offsetof(rt::Regs, si) == 10 &&
              offsetof(rt::Regs, di) == 12 && offsetof(rt::Regs, ds) == 14 && offsetof(rt::Regs, es) == 16 &&
              offsetof(rt::Regs, flags) == 18 && sizeof(rt::Regs) == 20);

namespace rt {

namespace {

bool KeyWaiting() {
  Regs r;
  r.ax = 0x0100;
  dos_intr(0x16, &r);
  return !r.zf();
}

}  // namespace

// The keyboard BIOS's waits are the program's: a key test that finds nothing twice in a row, or a
// read that would wait, gives the time slice back while no key comes.
void Intr(uint8_t number, Regs& r) {
  const uint8_t function = r.ah();
  if (number == 0x16 && (function == 0x00 || function == 0x10)) {
    while (!KeyWaiting()) dos::NoteEmptyKeyTest();
  }
  dos_intr(number, &r);
  if (number == 0x16 && function == 0x01) {
    if (r.zf())
      dos::NoteEmptyKeyTest();
    else
      dos::NoteBusy();
  }
}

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
