/*
 * Runs a windowed text console on the BIOS. The video mode and cursor are read afresh from the
 * BIOS data area, cursor moves and keys go through Intr, and the window reaches video memory
 * through Cell. Start comes first, since it sets the row count and the window that the other calls
 * work with. Writing and key calls check for a break before anything else.
 */
#include "rt/console.h"

#include "rt/bios_data.h"
#include "rt/runtime.h"

namespace rt {

namespace {

bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == 7; }
uint8_t VideoMode() { return MemB(bda::kSegment, bda::kVideoMode); }

uint8_t* Cell(int column, int row) {
  // A cell takes two bytes: column 2 of row 1 is at (80 + 2) * 2 = 164.
  return MemPtr(VideoMode() == 7 ? 0xB000 : 0xB800, static_cast<uint16_t>((row * 80 + column) * 2));
}

int CursorColumn() { return MemB(bda::kSegment, bda::kCursorPos); }
int CursorRow() { return MemB(bda::kSegment, bda::kCursorPos + 1); }

void SetCursor(int column, int row) {
  Regs r;
  r.ax = 0x0200;
  r.set_bh(MemB(bda::kSegment, bda::kActivePage));
  r.set_dl(static_cast<uint8_t>(column));
  r.set_dh(static_cast<uint8_t>(row));
  Intr(0x10, r);
}

bool KeyWaiting(Regs& r) {
  // Function 1 only looks: the key stays in the buffer, and the zero flag is set when there is
  // none.
  r.ax = 0x0100;
  Intr(0x16, r);
  return !r.zf();
}

}  // namespace

void Console::Start() {
  if (!IsTextMode(VideoMode())) {
    Regs r;
    r.ax = 0x0003;
    Intr(0x10, r);
  }
  // Only EGA and later BIOSes keep the rows; the older ones leave the byte at 0.
  const int lastRow = MemB(bda::kSegment, bda::kRowsMinusOne);
  // A last row of 42 gives 43 rows; 0 or anything else outside 24..49 falls back to 25.
  rows_ = lastRow >= 24 && lastRow <= 49 ? lastRow + 1 : 25;
  window_.Whole(rows_);
  window_.attr = 0x07;
}

void Console::Window(int x1, int y1, int x2, int y2) {
  if (window_.Set(x1, y1, x2, y2, rows_)) GotoXY(1, 1);
}

void Console::ClrScr() {
  window_.Clear(Cell);
  GotoXY(1, 1);
}

void Console::GotoXY(int x, int y) {
  int column = 0, row = 0;
  if (window_.Place(x, y, column, row)) SetCursor(column, row);
}

int Console::WhereX() const { return CursorColumn() - window_.left + 1; }
int Console::WhereY() const { return CursorRow() - window_.top + 1; }

void Console::Write(std::string_view text) {
  CheckForBreak();
  int column = CursorColumn(), row = CursorRow();
  for (const char c : text)
    window_.Put(static_cast<uint8_t>(c), column, row, Cell, [] {
      Sound(800);
      Delay(100);
      NoSound();
    });
  SetCursor(column, row);
  EchoOutput(text);
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

// A Ctrl+Break seen by the machine ends the program here, its keys dropped, when the switch is on.
void Console::CheckForBreak() {
  // TakeBreak stands first so that it is called even when the switch is off.
  if (!TakeBreak() || !checkBreak_) return;
  Regs r;
  while (KeyWaiting(r)) {
    r.ax = 0x0000;
    Intr(0x16, r);
  }
  Write("^C\r\n");
  Halt(255);
}

bool Console::KeyPressed() {
  CheckForBreak();
  if (pendingScan_) return true;
  Regs r;
  return KeyWaiting(r);
}

uint8_t Console::ReadKey() {
  CheckForBreak();
  // Second half of a key without a character: F1 (3B00h) is read as 0, then as 3Bh on the next
  // call, with no BIOS read.
  if (pendingScan_) {
    pendingScan_ = false;
    return scan_;
  }
  Regs r;
  r.ax = 0x0000;
  Intr(0x16, r);
  // The read above can block, and a break may come meanwhile.
  CheckForBreak();
  // Must precede the test of al, or this entry would pass for an extended key with scan code 0.
  if (r.ax == 0) return 3;  // the Ctrl-Break entry
  if (r.al() == 0) {
    pendingScan_ = true;
    scan_ = r.ah();
  }
  return r.al();
}

void StartConsole() { TheConsole().Start(); }
int ScreenRows() { return TheConsole().ScreenRows(); }
void TextColor(uint8_t colour) { TheConsole().TextColor(colour); }
void TextBackground(uint8_t colour) { TheConsole().TextBackground(colour); }
void Window(int x1, int y1, int x2, int y2) { TheConsole().Window(x1, y1, x2, y2); }
void ClrScr() { TheConsole().ClrScr(); }
void GotoXY(int x, int y) { TheConsole().GotoXY(x, y); }
int WhereX() { return TheConsole().WhereX(); }
int WhereY() { return TheConsole().WhereY(); }
void WriteLn(std::string_view text) { TheConsole().WriteLine(text); }
void SetCheckBreak(bool on) { TheConsole().SetCheckBreak(on); }
bool KeyPressed() { return TheConsole().KeyPressed(); }
uint8_t ReadKey() { return TheConsole().ReadKey(); }

}  // namespace rt
