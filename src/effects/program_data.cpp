/*
 * Allocates the DOS block of the palette buffers on demand; segment 0 means not yet allocated.
 */
#include "effects/palette_buffer.h"

#include "rt/runtime_error.h"

namespace {

// Two buffers of 192 bytes: 24 paragraphs.
constexpr uint16_t kParagraphs = (2 * kPaletteBytes + 15) / 16;

uint16_t blockSegment = 0;

}  // namespace

uint16_t ProgramDataSegment() {
  if (blockSegment != 0) return blockSegment;
  rt::Regs r;
  r.ax = 0x4800;  // allocate memory
  r.bx = kParagraphs;
  rt::Intr(0x21, r);
  if (r.cf()) rt::RuntimeError(203, "heap overflow");
  blockSegment = r.ax;
  return blockSegment;
}
