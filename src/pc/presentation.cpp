/*
 * Builds the host's frames from video memory and the adapter's state, and can skip one that would
 * look the same. FrameLook gathers everything but the cells, which are compared through their hash
 * alone.
 */
#include "pc/presentation.h"

#include <utility>

#include "pc/byte_hash.h"

namespace pc {

uint64_t Presentation::ScreenHash() const {
  return HashBytes(memory_.At(video_.TextSegment(), 0), static_cast<size_t>(video_.Columns() * video_.Rows() * 2));
}

Frame Presentation::MakeFrame() const {
  Frame f = FrameLook();
  const size_t bytes = static_cast<size_t>(f.columns * f.rows * 2);
  const uint8_t* cells = memory_.At(video_.TextSegment(), 0);
  f.cells.assign(cells, cells + bytes);
  return f;
}

void Presentation::Present() {
  // No hash is taken here, so the remembered look is dropped and the next PresentIfChanged is sure
  // to present.
  presentedLook_.reset();
  host_.Present(MakeFrame());
}

void Presentation::PresentIfChanged(uint64_t screenHash) {
  Frame look = FrameLook();
  if (presentedLook_ && screenHash == presentedScreen_ && look == *presentedLook_) return;
  host_.Present(MakeFrame());
  presentedLook_ = std::move(look);
  presentedScreen_ = screenHash;
}

Frame Presentation::FrameLook() const {
  Frame f;
  f.columns = 80;
  f.rows = video_.Rows();
  f.monochrome = video_.Monochrome();
  f.blinkEnabled = true;
  f.attributePalette = video_.AttributePalette();
  f.dac = video_.Dac();
  const uint16_t shape = video_.ShownCursorShape();
  f.cursor.column = video_.CursorColumn();
  f.cursor.row = video_.CursorRow();
  f.cursor.start = static_cast<uint8_t>((shape >> 8) & 0x1F);
  f.cursor.end = static_cast<uint8_t>(shape & 0x1F);
  // A shape of 2000h gives 20h here and hides the cursor; 0607h gives 00h and shows it.
  f.cursor.hidden = ((shape >> 8) & 0x60) == 0x20;
  f.cursor.cellHeight = video_.CharHeight();
  return f;
}

}  // namespace pc
