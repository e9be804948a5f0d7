#include "pc/ints/dos_service.h"

#include <utility>

namespace pc {

DosService::DosService(KeyboardService& keyboard, WaitLoop& waits, BiosClock& clock,
                       std::function<void(std::string_view)> output)
    : keyboard_(keyboard), waits_(waits), clock_(clock), output_(std::move(output)) {}

void DosService::Call(rt::Regs& r) {
  switch (r.ah()) {
    case 0x06: DirectConsole(r); break;
    case 0x2C: TimeOfDay(r); break;
    case 0x48: Allocate(r); break;
    default: break;
  }
}

// BX paragraphs: AX the block's segment; or carry, AX 8 (not enough memory) and BX the most there is.
void DosService::Allocate(rt::Regs& r) {
  const uint16_t left = static_cast<uint16_t>(kFreeMemoryEnd - nextFree_);
  if (r.bx > left) {
    r.ax = 8;
    r.bx = left;
    r.set_cf(true);
    return;
  }
  r.ax = nextFree_;
  nextFree_ = static_cast<uint16_t>(nextFree_ + r.bx);
  r.set_cf(false);
}

void DosService::DirectConsole(rt::Regs& r) {
  if (r.dl() != 0xFF) {
    output_(std::string_view(reinterpret_cast<const char*>(&r.dx), 1));
    return;
  }
  if (pending_) {
    pending_ = false;
    r.set_al(pendingScan_);
    r.set_zf(false);
  } else if (keyboard_.Buffer().Empty()) {
    r.set_al(0);
    r.set_zf(true);
    waits_.NotePoll(false, PollKind::kKeyboard);
  } else {
    const BiosKey key = keyboard_.Take();
    r.set_al(static_cast<uint8_t>(key.code));
    r.set_zf(false);
    if ((key.code & 0xFF) == 0) {
      pending_ = true;
      pendingScan_ = static_cast<uint8_t>(key.code >> 8);
    }
  }
}

// DOS keeps no clock of its own: it works the time out from the tick count, whose ticks come at
// the PIT's nominal 1193180 Hz / 65536, so the hundredths step once a tick.
void DosService::TimeOfDay(rt::Regs& r) {
  const int64_t hundredths = static_cast<int64_t>(clock_.TickCount()) * 65536 * 100 / 1193180;
  const int64_t seconds = hundredths / 100;
  r.set_ch(static_cast<uint8_t>(seconds / 3600));
  r.set_cl(static_cast<uint8_t>(seconds / 60 % 60));
  r.set_dh(static_cast<uint8_t>(seconds % 60));
  r.set_dl(static_cast<uint8_t>(hundredths % 100));
}

}  // namespace pc
