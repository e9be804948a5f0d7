// The run time's start, after start.asm has checked the processor and entered protected mode:
// the memory, the machine's vectors and timer, the static constructors, then the program.
#include "app/main_sequence.h"
#include "dos/ending.h"
#include "dos/heap.h"
#include "dos/machine.h"
#include "rt/runtime.h"

extern "C" {
using Constructor = void (*)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];
[[noreturn]] void dos_start(uint32_t psp);
}

namespace {

[[noreturn]] void Refuse(const char* line) {
  rt::Regs r;
  r.ax = 0x4000;  // write to the standard error
  r.bx = 2;
  r.cx = 0;
  while (line[r.cx] != '\0') ++r.cx;
  const uint32_t linear = dos::LinearOf(line);
  r.ds = static_cast<uint16_t>(linear >> 4);
  r.dx = static_cast<uint16_t>(linear & 15);
  rt::Intr(0x21, r);
  dos_exit(1);
}

}  // namespace

void dos_start(uint32_t psp) {
  uint32_t heapStart = dos::LinearOf(__image_end);
  if (dos_entry_kind == kEntryDpmi) heapStart = (heapStart + 15) / 16 * 16 + dos_dpmi_paragraphs * 16u;
  const uint32_t memoryEnd = static_cast<uint32_t>(rt::MemW(static_cast<uint16_t>(psp), 2)) * 16;
  const uint32_t imageStart = (psp + 0x10) * 16;
  if (memoryEnd < dos::kProgramDataArea.end)
    Refuse("Numora needs more conventional memory: its buffers lie at 7000:0000.\r\n");
  if (imageStart < dos::kProgramDataArea.end && heapStart > dos::kProgramDataArea.start)
    Refuse("Numora is loaded too high: its buffers at 7000:0000 would overwrite it.\r\n");
  dos::StartHeap(heapStart, memoryEnd);
  dos::TakeMachine();
  for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
  RunNumora();
}

void dos_fault() { rt::FatalHalt(216); }
