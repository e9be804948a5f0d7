// The console layer on the real display: text memory written directly, the cursor through the
// video BIOS, the keys through the keyboard BIOS.
#include "dos/idle.h"
#include "dos/machine.h"
#include "rt/bios_data.h"
#include "rt/runtime.h"

namespace rt {

namespace {

uint8_t textAttr = 0x07;
int left = 0, top = 0, right = 79, bottom = 24;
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

void Scroll() {
  for (int row = top; row < bottom; ++row)
    for (int column = left; column <= right; ++column) {
      volatile uint8_t* to = Cell(column, row);
      const volatile uint8_t* from = Cell(column, row + 1);
      to[0] = from[0];
      to[1] = from[1];
    }
  for (int column = left; column <= right; ++column) {
    volatile uint8_t* cell = Cell(column, bottom);
    cell[0] = ' ';
    cell[1] = textAttr;
  }
}

// One character at (column, row), 0-based absolute, which it moves on.
void PutChar(uint8_t c, int& column, int& row) {
  // A cursor left outside the window (the window moved) writes from the window's corner.
  if (column < left || column > right || row < top || row > bottom) {
    column = left;
    row = top;
  }
  switch (c) {
    case '\r': column = left; break;
    case '\n': ++row; break;
    case '\b':
      if (column > left) --column;
      break;
    case 7:
      Sound(800);
      Delay(100);
      NoSound();
      break;
    default: {
      volatile uint8_t* cell = Cell(column, row);
      cell[0] = c;
      cell[1] = textAttr;
      if (++column > right) {
        column = left;
        ++row;
      }
    }
  }
  if (row > bottom) {
    Scroll();
    row = bottom;
  }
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
  left = top = 0;
  right = 79;
  bottom = rows - 1;
  textAttr = 0x07;
}

int ScreenRows() { return rows; }

void TextColor(uint8_t colour) {
  textAttr = static_cast<uint8_t>((colour & 0x0F) | (textAttr & 0x70) | (colour > 15 ? 0x80 : 0));
}

void TextBackground(uint8_t colour) { textAttr = static_cast<uint8_t>(((colour << 4) & 0x70) | (textAttr & 0x8F)); }

uint8_t TextAttr() { return textAttr; }
void SetTextAttr(uint8_t attr) { textAttr = attr; }

void Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > 80 || y2 > rows) return;
  left = x1 - 1;
  top = y1 - 1;
  right = x2 - 1;
  bottom = y2 - 1;
  GotoXY(1, 1);
}

void ClrScr() {
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column) {
      volatile uint8_t* cell = Cell(column, row);
      cell[0] = ' ';
      cell[1] = textAttr;
    }
  GotoXY(1, 1);
}

void GotoXY(int x, int y) {
  const int column = left + x - 1, row = top + y - 1;
  if (x < 1 || y < 1 || column > right || row > bottom) return;
  SetCursor(column, row);
}

int WhereX() { return CursorColumn() - left + 1; }
int WhereY() { return CursorRow() - top + 1; }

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
