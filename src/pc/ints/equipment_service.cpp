#include "pc/ints/equipment_service.h"

namespace pc {

namespace {

uint16_t EquipmentWord(Adapter adapter) {
  uint16_t video = 0x00;  // EGA and VGA carry their own BIOS
  if (adapter == Adapter::Cga || adapter == Adapter::McgaColour || adapter == Adapter::McgaMono) video = 0x20;
  if (adapter == Adapter::Mda) video = 0x30;
  return static_cast<uint16_t>(0x0041 | video);  // diskettes present (bit 0), two drives (bits 7-6 = 01)
}

}  // namespace

EquipmentService::EquipmentService(Memory& memory, Adapter adapter) : memory_(memory) {
  memory.SetWord(bda::kSegment, bda::kEquipment, EquipmentWord(adapter));
}

}  // namespace pc
