// The run time's start, after start.asm has checked the processor and set the segments: the
// memory, the machine's vectors and timer, the static constructors, then the program.
#include "app/main_sequence.h"
#include "dos/ending.h"
#include "dos/machine.h"
#include "dos/run_time.h"
#include "rt/runtime.h"

extern "C" {
using Constructor = void (*)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];
[[noreturn]] void dos_start(uint32_t psp);
}

namespace {

constexpr uint32_t kDataSegmentBytes = 0x10000;

[[noreturn]] void Refuse(const char* line) {
  rt::Regs r;
  r.ax = 0x4000;  // write to the standard error
  r.bx = 2;
  r.cx = 0;
  while (line[r.cx] != '\0') ++r.cx;
  r.ds = static_cast<uint16_t>(dos::DataBase() / 16);
  r.dx = static_cast<uint16_t>(reinterpret_cast<uint32_t>(line));
  rt::Intr(0x21, r);
  dos_exit(1);
}

}  // namespace

void dos_start(uint32_t psp) {
  const uint32_t imageStart = (psp + 0x10) * 16;
  const uint32_t heapStart = dos::DataBase() + kDataSegmentBytes;
  const uint32_t memoryEnd = static_cast<uint32_t>(rt::MemW(static_cast<uint16_t>(psp), 2)) * 16;
  if (memoryEnd < dos::kProgramDataArea.end)
    Refuse("Numora needs more conventional memory: its buffers lie at 7000:0000.\r\n");
  if (imageStart < dos::kProgramDataArea.end && heapStart > dos::kProgramDataArea.start)
    Refuse("Numora is loaded too high: its buffers at 7000:0000 would overwrite it.\r\n");
  dos::StartHeap(heapStart, memoryEnd);
  dos::TakeMachine();
  for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
  RunNumora();
}
