/*
 * Talks to the mouse driver through its interrupt. Init decides whether there is a driver, and the
 * other calls do nothing or give fixed answers without one. The visible flag mirrors what was last
 * asked of the driver.
 */
#include "ui/input/mouse_input.h"

#include "rt/bios_data.h"
#include "rt/runtime.h"

TMouseInput MouseInput;

namespace {
constexpr uint8_t kIret = 0xCF;
}

void TMouseInput::Init() {
  present_ = false;
  buttons_ = 0;
  interrupt_ = 0;
  visible_ = false;
  const uint16_t offset = rt::MemW(0, rt::kMouseVectorOffset), segment = rt::MemW(0, rt::kMouseVectorOffset + 2);
  // The vector is checked before any call, since calling through an empty one would jump to
  // address 0.
  if ((offset == 0 && segment == 0) || rt::MemB(segment, offset) == kIret) return;
  rt::Regs r;
  r.ax = 0;
  rt::Intr(0x33, r);
  if (r.ax == 0) return;
  present_ = true;
  interrupt_ = 0x33;
  // The first reset left its answer in ax, so the registers are cleared to ask for function 0
  // again.
  r = {};
  rt::Intr(0x33, r);
  buttons_ = r.bl();
}

void TMouseInput::Show() {
  // The driver counts hides against shows, so repeated calls are stopped here to keep one Show
  // enough to undo one Hide.
  if (!present_ || visible_) return;
  rt::Regs r;
  r.ax = 1;
  rt::Intr(static_cast<uint8_t>(interrupt_), r);
  visible_ = true;
}

void TMouseInput::Hide() {
  if (!present_ || !visible_) return;
  rt::Regs r;
  r.ax = 2;
  rt::Intr(static_cast<uint8_t>(interrupt_), r);
  visible_ = false;
}

void TMouseInput::Status(bool& left, bool& middle, bool& right, uint8_t& column, uint8_t& row) const {
  if (!present_) {
    left = middle = right = false;
    column = row = 1;
    return;
  }
  rt::Regs r;
  r.ax = 3;
  rt::Intr(static_cast<uint8_t>(interrupt_), r);
  left = (r.bx & 1) != 0;
  right = (r.bx & 2) != 0;
  middle = (r.bx & 4) != 0;
  // The driver counts in units of 8 per cell from 0: 0 to 7 is column 1, 632 is column 80.
  column = static_cast<uint8_t>(r.cx / 8 + 1);
  row = static_cast<uint8_t>(r.dx / 8 + 1);
}

// Without a driver both arguments keep the caller's values, unlike in Status.
void TMouseInput::Position(uint8_t& column, uint8_t& row) const {
  if (!present_) return;
  rt::Regs r;
  r.ax = 3;
  rt::Intr(static_cast<uint8_t>(interrupt_), r);
  column = static_cast<uint8_t>(r.cx / 8 + 1);
  row = static_cast<uint8_t>(r.dx / 8 + 1);
}

bool TMouseInput::Within(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) const {
  if (!present_ || !visible_) return false;
  uint8_t column = 1, row = 1;
  Position(column, row);
  return x1 <= column && column <= x2 && y1 <= row && row <= y2;
}
