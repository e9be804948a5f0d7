// The console layer on the real display: text memory written directly, the cursor through the
// video BIOS, the keys through the keyboard BIOS.
#include "dos/idle.h"
#include "dos/machine.h"
#include "rt/bios_data.h"
#include "rt/runtime.h"
#include "rt/text_window.h"

namespace rt {

namespace {

TextWindow window;
int rows = 25;
bool checkBreak = true;
bool pendingScan = false;
uint8_t scan = 0;

bool IsTextMode(uint8_t mode) { return mode <= 3 || mode == 7; }
uint8_t VideoMode() { return MemB(bda::kSegment, bda::kVideoMode); }
uint16_t TextSegment() { return VideoMode() == 7 ? 0xB000 : 0xB800; }

volatile uint8_t* Cell(int column, int row) {
  return dos::At(TextSegment(), static_cast<uint16_t>((row * 80 + column) * 2));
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

// One character at (column, row), 0-based absolute, which it moves on.
void PutChar(uint8_t c, int& column, int& row) {
  window.Put(c, column, row, Cell, [] {
    Sound(800);
    Delay(100);
    NoSound();
  });
}

bool KeyWaiting(Regs& r) {
  r.ax = 0x0100;
  Intr(0x16, r);
  return !r.zf();
}

void CheckForBreak() {
  if (!dos_take_break() || !checkBreak) return;
  Regs r;
  while (KeyWaiting(r)) {
    r.ax = 0x0000;
    Intr(0x16, r);
  }
  Write("^C\r\n");
  Halt(255);
}

}  // namespace

void StartConsole() {
  if (!IsTextMode(VideoMode())) {
    Regs r;
    r.ax = 0x0003;
    Intr(0x10, r);
  }
  // Only EGA and later BIOSes keep the rows; the older ones leave the byte at 0.
  const int lastRow = MemB(bda::kSegment, bda::kRowsMinusOne);
  rows = lastRow >= 24 && lastRow <= 49 ? lastRow + 1 : 25;
  window.Whole(rows);
  window.attr = 0x07;
}

int ScreenRows() { return rows; }

void TextColor(uint8_t colour) { window.Colour(colour); }
void TextBackground(uint8_t colour) { window.Background(colour); }

uint8_t TextAttr() { return window.attr; }
void SetTextAttr(uint8_t attr) { window.attr = attr; }

void Window(int x1, int y1, int x2, int y2) {
  if (window.Set(x1, y1, x2, y2, rows)) GotoXY(1, 1);
}

void ClrScr() {
  window.Clear(Cell);
  GotoXY(1, 1);
}

void GotoXY(int x, int y) {
  int column = 0, row = 0;
  if (window.Place(x, y, column, row)) SetCursor(column, row);
}

int WhereX() { return CursorColumn() - window.left + 1; }
int WhereY() { return CursorRow() - window.top + 1; }

void Write(std::string_view text) {
  CheckForBreak();
  int column = CursorColumn(), row = CursorRow();
  for (const char c : text) PutChar(static_cast<uint8_t>(c), column, row);
  SetCursor(column, row);
}

void WriteLn(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void SetCheckBreak(bool on) { checkBreak = on; }
bool CheckBreak() { return checkBreak; }

bool KeyPressed() {
  CheckForBreak();
  if (pendingScan) return true;
  Regs r;
  if (KeyWaiting(r)) {
    dos::NoteBusy();
    return true;
  }
  dos::NoteEmptyKeyTest();
  return false;
}

uint8_t ReadKey() {
  CheckForBreak();
  if (pendingScan) {
    pendingScan = false;
    return scan;
  }
  // Waiting here, rather than in the BIOS, lets the time slice go while no key comes.
  while (!KeyPressed()) {
  }
  Regs r;
  r.ax = 0x0000;
  Intr(0x16, r);
  CheckForBreak();
  if (r.ax == 0) return 3;  // the Ctrl-Break entry
  if (r.al() == 0) {
    pendingScan = true;
    scan = r.ah();
  }
  return r.al();
}

}  // namespace rt
