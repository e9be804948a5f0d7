/*
 * Reads and drops keys through DOS function 06h until the zero flag reports none.
 */
#include "app/flush_keyboard.h"

#include "rt/runtime.h"

void FlushKeyboard() {
  for (;;) {
    rt::Regs r;
    r.ax = 0x0600;
    r.dx = 0x00FF;
    rt::Intr(0x21, r);
    if (r.zf()) return;
  }
}
