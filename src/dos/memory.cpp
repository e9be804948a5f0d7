#include "dos/idle.h"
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
