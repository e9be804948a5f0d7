#pragma once
// The real machine under the run time: the hand-written routines of start.asm (arguments in
// EAX, EDX, ECX, as -mregparm=3 passes them), and the data segment's place in memory, which turns
// a segment:offset into a pointer the C++ code can use.
#include <cstdint>

#include "rt/regs.h"

extern "C" {
void dos_intr(int number, rt::Regs* r);
uint8_t dos_in(int port);
void dos_out(int port, int value);
uint32_t dos_interrupts_off();
void dos_restore_interrupts(uint32_t flags);
int dos_take_break();
[[noreturn]] void dos_exit(int code);
void dos_break_handler();
void dos_ctrl_c_handler();
}

namespace dos {

// The linear address of offset 0 of the data segment (DS = ES = SS).
uint32_t DataBase();
uint16_t CodeSegment();

// Pointers are offsets from the data segment; with 4 GB limits they reach any linear address
// (below the data segment by wrapping round).
inline uint8_t* LinearPointer(uint32_t linear) { return reinterpret_cast<uint8_t*>(linear - DataBase()); }
inline uint32_t LinearOf(const void* pointer) { return reinterpret_cast<uint32_t>(pointer) + DataBase(); }
inline volatile uint8_t* At(uint16_t segment, uint16_t offset) {
  return LinearPointer(static_cast<uint32_t>(segment) * 16 + offset);
}

}  // namespace dos
