/*
 * Passes the program's run-time calls on to the Pc that Machine() returns: its console, heap,
 * speaker, delays and memory. Nothing is stored here and the machine is looked up afresh on each
 * call, so one must be set before the program's first call and stay set until it ends. Halt,
 * FatalHalt and HeapError all end in Pc::Terminate, which does not return.
 */
#include "rt/runtime.h"

#include "pc/pc.h"

namespace rt {

using pc::Machine;

void Intr(uint8_t number, Regs& r) { Machine().Intr(number, r); }

// A raw pointer into the image. It skips the Pc's Peek calls that the reads below go through, so
// time-driven fields are not refreshed first.
uint8_t* MemPtr(uint16_t segment, uint16_t offset) { return Machine().Mem().At(segment, offset); }
uint8_t MemB(uint16_t segment, uint16_t offset) { return Machine().PeekByte(segment, offset); }
uint16_t MemW(uint16_t segment, uint16_t offset) { return Machine().PeekWord(segment, offset); }
uint32_t MemL(uint16_t segment, uint16_t offset) { return Machine().PeekDword(segment, offset); }

void StartConsole() { Machine().GetConsole().Start(); }
int ScreenRows() { return Machine().GetConsole().ScreenRows(); }
void TextColor(uint8_t colour) { Machine().GetConsole().TextColor(colour); }
void TextBackground(uint8_t colour) { Machine().GetConsole().TextBackground(colour); }
uint8_t TextAttr() { return Machine().GetConsole().TextAttr(); }
void SetTextAttr(uint8_t attr) { Machine().GetConsole().SetTextAttr(attr); }
void Window(int x1, int y1, int x2, int y2) { Machine().GetConsole().Window(x1, y1, x2, y2); }
void ClrScr() { Machine().GetConsole().ClrScr(); }
void GotoXY(int x, int y) { Machine().GetConsole().GotoXY(x, y); }
int WhereX() { return Machine().GetConsole().WhereX(); }
int WhereY() { return Machine().GetConsole().WhereY(); }
void Write(std::string_view text) { Machine().GetConsole().Write(text); }
void WriteLn(std::string_view text) { Machine().GetConsole().WriteLine(text); }
void SetCheckBreak(bool on) { Machine().GetConsole().SetCheckBreak(on); }
bool CheckBreak() { return Machine().GetConsole().CheckBreak(); }
bool KeyPressed() { return Machine().GetConsole().KeyPressed(); }
uint8_t ReadKey() { return Machine().GetConsole().ReadKey(); }

void Sound(uint32_t hertz) { Machine().Sound(hertz); }
void NoSound() { Machine().NoSound(); }
void Delay(uint32_t milliseconds) { Machine().Delay(milliseconds); }

uint32_t MaxAvail() { return Machine().GetHeap().MaxAvail(); }
uint32_t MemAvail() { return Machine().GetHeap().MemAvail(); }

uint8_t* GetMem(uint32_t size) {
  uint8_t* block = Machine().GetHeap().TryTake(size);
  // HeapError does not return, so a caller of GetMem never gets a null block.
  if (block == nullptr) HeapError();
  return block;
}

void FreeMem(uint8_t* block, uint32_t size) { Machine().GetHeap().Release(block, size); }

void HeapError() {
  // The line has to be written before FatalHalt, because a fatal end promises that its message is
  // the last of the standard output.
  WriteLn("Runtime error 203: heap overflow");
  FatalHalt(203);
}

void Halt(int code) { Machine().Terminate(code); }
void FatalHalt(int code) { Machine().Terminate(code, true); }

}  // namespace rt
