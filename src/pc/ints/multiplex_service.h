#pragma once
// int 2Fh, the multiplex interrupt: the program asks on it only whether a multitasker runs. A
// machine under one also shows the multitasker's shadow video buffer on the display.
#include <cstdint>

#include "pc/memory.h"
#include "pc/seam/config.h"
#include "rt/regs.h"

namespace pc {

class MultiplexService {
 public:
  // `textSegment`: where the display's text is, which the shadow buffer shows.
  MultiplexService(const MachineConfig& config, Memory& memory, uint16_t textSegment);

  void Call(rt::Regs& r) const;

 private:
  bool multitasker_;
};

}  // namespace pc
