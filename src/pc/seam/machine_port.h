#pragma once
// What a host may do with the PC while it waits: hand over input, and read the little it needs
// to place that input. Hosts see this, never the PC's insides.
#include <cstdint>

#include "pc/seam/frame.h"

namespace pc {

// The mouse driver's button bits, as function 3 reports them.
namespace mouse_button {
constexpr uint8_t kLeft = 0x01;
constexpr uint8_t kRight = 0x02;
constexpr uint8_t kMiddle = 0x04;
}  // namespace mouse_button

class MachinePort {
 public:
  // A key into the BIOS buffer; false when the buffer is full and the key is lost.
  virtual bool PushKey(BiosKey key) = 0;
  // The mouse in the driver's virtual pixels (8 a text cell).
  virtual void MouseMoveTo(int x, int y) = 0;
  virtual void MouseButtons(uint8_t mask) = 0;  // mouse_button bits
  // A host that sees the modifier keys themselves sets 0040:0017 as they change; from then on a
  // key read leaves the flags alone. Hosts that do not, get the flags of each key as it is read.
  virtual void SetShiftFlags(uint8_t flags) = 0;
  // The text mode's size, to map a host's pixels or cells onto the driver's.
  virtual int TextColumns() const = 0;
  virtual int TextRows() const = 0;
  // Whether the mouse driver draws its pointer into the text now.
  virtual bool MousePointerDrawn() const = 0;

 protected:
  ~MachinePort() = default;
};

}  // namespace pc
