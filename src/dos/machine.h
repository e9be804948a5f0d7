#pragma once
// The real machine under the run time: the hand-written routines and the variables of start.asm
// (arguments in EAX, EDX, ECX, as -mregparm=3 passes them), and the image's place in memory,
// which turns a segment:offset into a pointer the C++ code can use.
#include <cstdint>

#include "rt/regs.h"

extern "C" {
// How the program entered protected mode (start.asm).
enum DosEntryKind : uint8_t { kEntryRaw = 1, kEntryVcpi = 2, kEntryDpmi = 3 };
extern uint32_t dos_image_base;    // the linear address of offset 0, in both modes
extern uint16_t dos_load_segment;  // the same, as the real-mode segment of the 16-bit part
extern uint16_t dos_psp_segment;
extern uint8_t dos_entry_kind;
extern uint16_t dos_dpmi_paragraphs;  // the DPMI host's data, just above the image
extern uint8_t __image_end[];

void dos_intr(int number, rt::Regs* r);
uint8_t dos_in(int port);
void dos_out(int port, int value);
uint32_t dos_interrupts_off();
void dos_restore_interrupts(uint32_t flags);
int dos_take_break();
[[noreturn]] void dos_exit(int code);
void dos_break_handler();
void dos_ctrl_c_handler();
void dos_wait_for_interrupt();
// A processor exception: the end.
[[noreturn]] void dos_fault();
}

namespace dos {

inline uint32_t DataBase() { return dos_image_base; }
inline uint16_t CodeSegment() { return dos_load_segment; }

// Pointers are offsets from the image's start; with 4 GB limits they reach any linear address
// (below the image by wrapping round).
inline uint8_t* LinearPointer(uint32_t linear) { return reinterpret_cast<uint8_t*>(linear - DataBase()); }
inline uint32_t LinearOf(const void* pointer) { return reinterpret_cast<uint32_t>(pointer) + DataBase(); }
inline volatile uint8_t* At(uint16_t segment, uint16_t offset) {
  return LinearPointer(static_cast<uint32_t>(segment) * 16 + offset);
}

}  // namespace dos
