/*
 * Forwards the program's run-time calls to the Pc that SetMachine registered; with none
 * registered, Machine() throws std::logic_error.
 */
#include "rt/runtime.h"

#include "pc/pc.h"

namespace rt {

using pc::Machine;

void Intr(uint8_t number, Regs& r) { Machine().Intr(number, r); }

// Hands out a raw pointer, so reads through it skip the clock note that MemB, MemW and MemL make
// for timed fields.
uint8_t* MemPtr(uint16_t segment, uint16_t offset) { return Machine().Mem().At(segment, offset); }
uint8_t MemB(uint16_t segment, uint16_t offset) { return Machine().PeekByte(segment, offset); }
uint16_t MemW(uint16_t segment, uint16_t offset) { return Machine().PeekWord(segment, offset); }
uint32_t MemL(uint16_t segment, uint16_t offset) { return Machine().PeekDword(segment, offset); }

void Sound(uint32_t hertz) { Machine().Sound(hertz); }
void NoSound() { Machine().NoSound(); }
void Delay(uint32_t milliseconds) { Machine().Delay(milliseconds); }

// Terminate throws ProgramEnd, so control never comes back here.
void Halt(int code) { Machine().Terminate(code); }
void FatalHalt(int code) { Machine().Terminate(code, true); }

bool TakeBreak() { return Machine().TakeBreak(); }
void EchoOutput(std::string_view text) { Machine().StandardOutput(text); }

Console& TheConsole() { return Machine().GetConsole(); }
Heap& TheHeap() { return Machine().GetHeap(); }

}  // namespace rt
