/*
 * Asks the BIOS what display the program runs on and holds the answers in one shared object. Init
 * must run before they are relied on; until then they are only the class's defaults.
 */
#include "ui/screen/display_info.h"

#include "rt/console.h"
#include "rt/runtime.h"

TDisplayInfo DisplayInfo;

namespace {

uint8_t VideoMode() {
  rt::Regs r;
  r.ax = 0x0F00;
  rt::Intr(0x10, r);
  return r.al();
}

}  // namespace

void TDisplayInfo::Init() {
  columns_ = 80;
  rows_ = static_cast<uint8_t>(rt::ScreenRows());
  // Mode 7 is monochrome text, whose cells lie at segment B000; the colour text modes use B800.
  memory_ = VideoMode() == 7 ? 0xB000 : 0xB800;
  type_ = Detect();
}

DisplayType TDisplayInfo::Detect() {
  rt::Regs r;
  r.ax = 0x1A00;
  rt::Intr(0x10, r);
  // AL returns 1A only from a BIOS that knows this call; otherwise the older EGA query below is
  // tried.
  if (r.al() == 0x1A) {
    switch (r.bl()) {
      case 0x00: return DisplayNone;
      case 0x01: return DisplayMono;
      case 0x04: return DisplayEGAColour;
      case 0x05: return DisplayEGAMono;
      case 0x07: return DisplayVGAMono;
      case 0x08: return DisplayVGAColour;
      case 0x0A:
      case 0x0C: return DisplayMCGAColour;
      case 0x0B: return DisplayMCGAMono;
      default: return DisplayCGA;
    }
  }
  r = {};
  r.ax = 0x1200;
  r.bx = 0x0010;
  rt::Intr(0x10, r);
  // An unchanged BX means no EGA answered, so bits 4 and 5 of the equipment word decide: both set
  // is a monochrome adapter.
  if (r.bx == 0x0010) {
    rt::Regs e;
    rt::Intr(0x11, e);
    return (e.al() & 0x30) == 0x30 ? DisplayMono : DisplayCGA;
  }
  r = {};
  r.ax = 0x1200;
  r.bx = 0x0010;
  rt::Intr(0x10, r);
  return r.bh() == 0 ? DisplayEGAColour : DisplayEGAMono;
}

uint8_t* TDisplayInfo::Memory() const { return rt::MemPtr(memory_, 0); }

bool TDisplayInfo::IsColour() const {
  if (type_ == DisplayMono || type_ == DisplayMCGAMono || type_ == DisplayEGAMono || type_ == DisplayVGAMono)
    return false;
  // The mode is asked afresh at each call; mode 2 is 80-column text in greys.
  return VideoMode() != 2;
}
