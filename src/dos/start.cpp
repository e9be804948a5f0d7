// The run time's start, after start.asm has checked the processor and entered protected mode:
// the memory, the machine's vectors and timer, the static constructors, then the program.
#include "app/main_sequence.h"
#include "dos/ending.h"
#include "dos/machine.h"
#include "dos/run_time.h"
#include "rt/bios_data.h"
#include "rt/decimal.h"
#include "rt/runtime.h"
#include "rt/runtime_error.h"

extern "C" {
using Constructor = void (*)();
extern Constructor __init_array_start[];
extern Constructor __init_array_end[];
[[noreturn]] void dos_start(uint32_t psp);
}

namespace {

constexpr uint32_t kDosReserve = 1024;
// The least heap with which every screen of a whole run opens, the picks and their move included
// (measured in DOSBox with the heap cut to less and less: 7,680 bytes fail at the move).
constexpr uint32_t kHeapNeeded = 7936;

// "N KB", rounded up.
char* PutKilobytes(char* at, uint32_t bytes) {
  at = rt::PutDecimal(at, (bytes + 1023) / 1024);
  *at++ = ' ';
  *at++ = 'K';
  *at++ = 'B';
  return at;
}

void Append(char*& at, const char* text) {
  while (*text != '\0') *at++ = *text++;
}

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

// Gives the top of the program's memory back to DOS, for the blocks the system asks DOS for (the
// palette buffers): the heap ends where the block now does.
uint32_t LeaveDosMemory(uint32_t psp, uint32_t memoryEnd) {
  const uint32_t end = memoryEnd - kDosReserve;
  rt::Regs r;
  r.ax = 0x4A00;  // resize the program's block
  r.es = static_cast<uint16_t>(psp);
  r.bx = static_cast<uint16_t>(end / 16 - psp);
  rt::Intr(0x21, r);
  return r.cf() ? memoryEnd : end;
}

// The system draws 80 columns: from a 40-column text mode, the 80-column mode of the same kind.
void EightyColumns() {
  const uint8_t mode = rt::MemB(rt::bda::kSegment, rt::bda::kVideoMode);
  if (mode > 1) return;
  rt::Regs r;
  r.ax = static_cast<uint16_t>(mode + 2);  // 0 (grey) to 2, 1 (colour) to 3
  rt::Intr(0x10, r);
}

}  // namespace

void dos_start(uint32_t psp) {
  uint32_t heapStart = dos::LinearOf(__image_end);
  if (dos_entry_kind == kEntryDpmi) heapStart = (heapStart + 15) / 16 * 16 + dos_dpmi_paragraphs * 16u;
  const uint32_t memoryEnd = static_cast<uint32_t>(rt::MemW(static_cast<uint16_t>(psp), 2)) * 16;
  const uint32_t found = memoryEnd - psp * 16;
  const uint32_t needed = heapStart - psp * 16 + kHeapNeeded + kDosReserve;
  if (found < needed) {
    char line[160];
    char* at = line;
    Append(at, "Numora needs ");
    at = PutKilobytes(at, needed);
    Append(at, " of free memory and found ");
    at = PutKilobytes(at, found);
    Append(at, ": unload resident programs.\r\n");
    *at = '\0';
    Refuse(line);
  }
  dos::StartHeap(heapStart, LeaveDosMemory(psp, memoryEnd));
  EightyColumns();
  dos::TakeMachine();
  for (Constructor* c = __init_array_start; c != __init_array_end; ++c) (*c)();
  RunNumora();
}

// A processor exception in the program: its line, unless writing it faults too.
void dos_fault() {
  static bool faulted = false;
  if (faulted) rt::FatalHalt(216);
  faulted = true;
  rt::RuntimeError(216, "processor exception");
}
