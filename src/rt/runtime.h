#pragma once
// The run time as the program sees it: every call goes to the PC it runs on.
#include <cstdint>
#include <string_view>

#include "rt/regs.h"

namespace rt {

void Intr(uint8_t number, Regs& r);

// Memory: pointers into the image for direct access, and reads of the BIOS data area.
uint8_t* MemPtr(uint16_t segment, uint16_t offset);
uint8_t MemB(uint16_t segment, uint16_t offset);
uint16_t MemW(uint16_t segment, uint16_t offset);
uint32_t MemL(uint16_t segment, uint16_t offset);

// Console layer. StartConsole is the layer's own start, before anything else uses it.
void StartConsole();
int ScreenRows();  // the rows the console layer found at its start
void TextColor(uint8_t colour);
void TextBackground(uint8_t colour);
uint8_t TextAttr();
void SetTextAttr(uint8_t attr);
void Window(int x1, int y1, int x2, int y2);
void ClrScr();
void GotoXY(int x, int y);
int WhereX();
int WhereY();
void Write(std::string_view text);
void WriteLn(std::string_view text = {});
void SetCheckBreak(bool on);
bool CheckBreak();
bool KeyPressed();
uint8_t ReadKey();

// Speaker and time.
void Sound(uint32_t hertz);
void NoSound();
void Delay(uint32_t milliseconds);

// Heap.
uint32_t MaxAvail();
uint32_t MemAvail();
uint8_t* GetMem(uint32_t size);  // ends the program with the heap error when it cannot
void FreeMem(uint8_t* block, uint32_t size);
[[noreturn]] void HeapError();

[[noreturn]] void Halt(int code);
// Ends the program after a fatal error whose line was just written to the standard output.
[[noreturn]] void FatalHalt(int code);

}  // namespace rt
