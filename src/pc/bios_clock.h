#pragma once
// The BIOS's clock in its data area: the tick count since midnight and its midnight flag, and
// the diskette motor's status, all worked out from the host's clock when they are read.
#include <cstdint>

#include "pc/memory.h"
#include "pc/seam/config.h"
#include "pc/seam/host.h"

namespace pc {

// The timer's input clock, in hertz.
constexpr int64_t kTimerHz = 1193182;

class BiosClock {
 public:
  BiosClock(Memory& memory, const MachineConfig& config, Host& host);

  // Whether the byte is one of the fields this clock keeps.
  static bool IsTimedField(uint16_t segment, uint16_t offset);

  // Brings the fields up to date.
  void Update();
  uint32_t TickCount();              // ticks since midnight, as the BIOS keeps them
  int64_t TickTimeAfter(int ticks);  // when the count will have grown by `ticks`

 private:
  Memory& memory_;
  const MachineConfig& config_;
  Host& host_;
};

}  // namespace pc
