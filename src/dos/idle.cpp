#include "dos/idle.h"

#include "rt/runtime.h"

namespace dos {

namespace {
bool lastTestEmpty = false;
bool unsupported = false;

// Interrupt 2Fh AX=1680h: AL = 0 when a multitasker took the slice; plain DOS leaves AL alone.
void ReleaseTimeSlice() {
  rt::Regs r;
  r.ax = 0x1680;
  rt::Intr(0x2F, r);
  if (r.al() != 0x00) unsupported = true;
}
}  // namespace

void NoteEmptyKeyTest() {
  if (lastTestEmpty && !unsupported) ReleaseTimeSlice();
  lastTestEmpty = true;
}

void NoteBusy() { lastTestEmpty = false; }

}  // namespace dos
