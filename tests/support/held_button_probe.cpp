/*
 * Finds out, by trying it on a PC of its own, whether polling a held button lets the clock move.
 */
#include "support/held_button_probe.h"

#include "host/headless/session.h"
#include "pc/runtime.h"

namespace testing_support {

namespace {

bool Probe() {
  headless::Session probe;
  probe.pc.MouseButtons(1);
  probe.host.Key(1000, "x");  // something the host could deliver when given the chance
  bool ran = false;
  probe.Run([&] {
    // The bound ends the probe even if the clock never moves.
    for (int i = 0; i < 100000 && !ran; ++i) {
      rt::Regs r;
      r.ax = 3;
      rt::Intr(0x33, r);
      ran = probe.pc.Now() > 0;
    }
  });
  return ran;
}

}  // namespace

bool PcIdlesWhileAHeldButtonIsPolled() {
  // The probe's PC takes over as the current one, so the caller's is remembered and put back.
  pc::Pc* running = &pc::Machine();
  static const bool idles = Probe();
  pc::SetMachine(running);
  return idles;
}

}  // namespace testing_support
