#pragma once
// int 11h: the equipment list the BIOS keeps at 0040:0010.
#include <cstdint>

#include "pc/memory.h"
#include "pc/seam/config.h"
#include "rt/regs.h"

namespace pc {

class EquipmentService {
 public:
  // Writes the list of a machine with `adapter`.
  EquipmentService(Memory& memory, Adapter adapter);

  void Call(rt::Regs& r) const { r.ax = memory_.Word(bda::kSegment, bda::kEquipment); }

 private:
  const Memory& memory_;
};

}  // namespace pc
