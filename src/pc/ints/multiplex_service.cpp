#include "pc/ints/multiplex_service.h"

namespace pc {

MultiplexService::MultiplexService(const MachineConfig& config, Memory& memory, uint16_t textSegment)
    : multitasker_(config.multitasker) {
  if (multitasker_) memory.Alias(config.multitaskerBufferSegment, textSegment, 80 * 50 * 2);
}

void MultiplexService::Call(rt::Regs& r) const {
  if (r.ax == 0x2B01 && r.cx == 0x4445 && r.dx == 0x5351) {
    // Plain DOS leaves AL as it was (01h), which the program too takes for a multitasker.
    if (multitasker_) {
      r.ax = 0x0000;
      r.bx = 0x0200;  // version 2.00
    }
  }
}

}  // namespace pc
