#include "dos/idle.h"

#include "dos/machine.h"
#include "rt/runtime.h"

namespace dos {

namespace {
bool lastTestEmpty = false;
bool noMultitasker = false;

// Interrupt 2Fh AX=1680h: AL = 0 when a multitasker took the slice; plain DOS leaves AL alone.
bool ReleaseTimeSlice() {
  rt::Regs r;
  r.ax = 0x1680;
  rt::Intr(0x2F, r);
  return r.al() == 0x00;
}

// A wait: the slice to a multitasker, or else the processor rests until the next interrupt (the
// tick, a key, the mouse), which an emulator turns into an idle host. A DPMI client runs at a
// privilege that may not halt: the host has the slice.
void Rest() {
  if (!noMultitasker && ReleaseTimeSlice()) return;
  noMultitasker = true;
  if (dos_entry_kind != kEntryDpmi) dos_wait_for_interrupt();
}
}  // namespace

void NoteEmptyKeyTest() {
  if (lastTestEmpty) Rest();
  lastTestEmpty = true;
}

void NoteBusy() { lastTestEmpty = false; }

}  // namespace dos
