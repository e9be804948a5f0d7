#include "effects/palette_buffer.h"

#include "rt/runtime_error.h"

namespace {

constexpr uint16_t kParagraphs = (2 * kPaletteBytes + 15) / 16;
// Where a machine whose DOS hands out no memory keeps the block: memory no program uses.
constexpr uint16_t kUnmanagedSegment = 0x7000;

uint16_t blockSegment = 0;

}  // namespace

uint16_t ProgramDataSegment() {
  if (blockSegment != 0) return blockSegment;
  rt::Regs r;
  r.ax = 0x4800;  // allocate memory
  r.bx = kParagraphs;
  r.set_cf(true);
  rt::Intr(0x21, r);
  if (!r.cf())
    blockSegment = r.ax;
  else if (r.ax == 0x4800)  // no DOS answered: nothing else owns memory there
    blockSegment = kUnmanagedSegment;
  else
    rt::RuntimeError(203, "heap overflow");
  return blockSegment;
}
