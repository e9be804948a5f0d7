/*
 * Borrows two interrupt vectors and the timer from DOS and hands them back at the end of the run.
 * TakeMachine saves the old state in file-level variables, and both Halt and FatalHalt go through
 * End, which reads it again.
 */
#include "dos/ending.h"

#include "dos/machine.h"
#include "dos/timer.h"
#include "rt/bios_data.h"
#include "rt/runtime.h"

namespace dos {

namespace {

struct Vector {
  uint8_t number;
  void (*handler)();
  uint16_t offset = 0, segment = 0;
  bool taken = false;
};

Vector vectors[] = {{0x1B, dos_break_handler}, {0x23, dos_ctrl_c_handler}};
bool pitTaken = false;
uint16_t cursorShape = 0;

void SetVector(uint8_t number, uint16_t segment, uint16_t offset) {
  rt::Regs r;
  r.ax = static_cast<uint16_t>(0x2500 | number);
  r.ds = segment;
  r.dx = offset;
  rt::Intr(0x21, r);
}

}  // namespace

void TakeMachine() {
  cursorShape = rt::MemW(rt::bda::kSegment, rt::bda::kCursorShape);
  for (Vector& v : vectors) {
    rt::Regs r;
    r.ax = static_cast<uint16_t>(0x3500 | v.number);
    rt::Intr(0x21, r);
    v.segment = r.es;
    v.offset = r.bx;
    // Handler addresses are offsets from the image's start; the cast keeps 16 bits, so handlers
    // must lie in its first 64 KB.
    SetVector(v.number, CodeSegment(), static_cast<uint16_t>(reinterpret_cast<uint32_t>(v.handler)));
    v.taken = true;
  }
  StartPitClock();
  pitTaken = true;
}

void End(int code, bool fatal) {
  rt::NoSound();
  if (fatal) {
    // The system's screens hide the cursor; after a fatal error DOS's prompt needs it back.
    rt::Regs r;
    r.ax = 0x0100;
    r.cx = cursorShape;
    rt::Intr(0x10, r);
  }
  // The flags limit the undoing to what was really taken, so End also works before TakeMachine has
  // run.
  if (pitTaken) StopPitClock();
  pitTaken = false;
  for (Vector& v : vectors) {
    if (v.taken) SetVector(v.number, v.segment, v.offset);
    v.taken = false;
  }
  dos_exit(code);
}

}  // namespace dos

namespace rt {

void Halt(int code) { dos::End(code, false); }
void FatalHalt(int code) { dos::End(code, true); }

}  // namespace rt
