#pragma once
// int 16h, the BIOS keyboard services: read a key (waiting for one), tell whether one is there,
// and the shift flags. The buffer's keys carry their shift flags, which a read puts at 0040:0017,
// unless the host keeps the flags there itself as the modifier keys change.
#include <cstdint>

#include "pc/keyboard_buffer.h"
#include "pc/memory.h"
#include "pc/seam/frame.h"
#include "pc/wait/wait_loop.h"
#include "rt/regs.h"

namespace pc {

class KeyboardService {
 public:
  KeyboardService(Memory& memory, WaitLoop& waits) : memory_(memory), waits_(waits) {}

  void Call(rt::Regs& r);

  KeyboardBuffer& Buffer() { return buffer_; }
  // The key at the front of the buffer, taken out of it.
  BiosKey Take();
  // The host's shift flags, kept at 0040:0017 from now on; true when they changed.
  bool SetShiftFlags(uint8_t flags);

 private:
  Memory& memory_;
  WaitLoop& waits_;
  KeyboardBuffer buffer_;
  bool liveShiftFlags_ = false;
};

}  // namespace pc
