#pragma once
// The run time's seam: what differs between the machines the program runs on. Each run time (the
// stand-in PC, DOS) implements these calls; the console layer and the heap above them are written
// once (rt/console.h, rt/heap.h).
#include <cstdint>
#include <string_view>

#include "rt/regs.h"

namespace rt {

class Console;
class Heap;

// A software interrupt with its registers, as the real service leaves them (flags included).
void Intr(uint8_t number, Regs& r);

// Memory by segment and offset: a pointer for direct access to the first megabyte (video memory,
// buffers the BIOS fills), and reads of the BIOS data area. Read the data area's fields through
// MemB/MemW/MemL, never the pointer: the machine brings its timed fields (the tick count) up to
// date on a read and sees a loop that waits on them.
uint8_t* MemPtr(uint16_t segment, uint16_t offset);
uint8_t MemB(uint16_t segment, uint16_t offset);
uint16_t MemW(uint16_t segment, uint16_t offset);
uint32_t MemL(uint16_t segment, uint16_t offset);

// The speaker: a square wave of `hertz` until NoSound. Delay waits `milliseconds` on an absolute
// timeline: back-to-back delays do not drift.
void Sound(uint32_t hertz);
void NoSound();
void Delay(uint32_t milliseconds);

// The end of the process with an exit code, however deep the caller. FatalHalt ends it after a
// fatal error whose line was just written (as RuntimeError writes it): the line stays the last
// one the user sees.
[[noreturn]] void Halt(int code);
[[noreturn]] void FatalHalt(int code);

// True once for each Ctrl+Break pressed since the last call.
bool TakeBreak();
// Text the console layer wrote to the screen, for a machine that also keeps it as the process's
// standard output.
void EchoOutput(std::string_view text);

// The run time's one console layer and one heap (the heap over the memory this machine gives it).
Console& TheConsole();
Heap& TheHeap();

}  // namespace rt
