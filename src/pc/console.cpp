/*
 * Writes text into the PC's video memory through a window and turns BIOS keystrokes into the bytes
 * a program reads. The cursor is kept by the video BIOS, not here: PutChar fetches it, lets
 * window_ place the character and move it, then stores it back. Start takes the row count that
 * Window checks rectangles against, so it belongs before the other calls.
 */
#include "pc/console.h"

#include "pc/pc.h"

namespace pc {

void Console::Start() {
  VideoBios& video = pc_.Video();
  if (!video.IsTextMode()) {
    Regs r;
    r.ax = 0x0003;
    pc_.Intr(0x10, r);
  }
  rows_ = pc_.Mem().Byte(bda::kSegment, bda::kRowsMinusOne) + 1;
  window_.Whole(rows_);
  window_.attr = 0x07;
}

void Console::Window(int x1, int y1, int x2, int y2) {
  if (window_.Set(x1, y1, x2, y2, rows_)) GotoXY(1, 1);
}

uint8_t* Console::Cell(int column, int row) {
  return pc_.Mem().At(pc_.Video().TextSegment(), static_cast<uint16_t>((row * 80 + column) * 2));
}

void Console::ClrScr() {
  window_.Clear([this](int column, int row) { return Cell(column, row); });
  GotoXY(1, 1);
}

void Console::GotoXY(int x, int y) {
  int column = 0, row = 0;
  if (window_.Place(x, y, column, row)) pc_.Video().SetCursor(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
}

int Console::WhereX() const { return pc_.Video().CursorColumn() - window_.left + 1; }
int Console::WhereY() const { return pc_.Video().CursorRow() - window_.top + 1; }

void Console::PutChar(uint8_t c) {
  VideoBios& video = pc_.Video();
  int column = video.CursorColumn(), row = video.CursorRow();
  window_.Put(
      c, column, row, [this](int x, int y) { return Cell(x, y); },
      [this] {
        pc_.Sound(800);
        pc_.Delay(100);
        pc_.NoSound();
      });
  video.SetCursor(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
}

void Console::Write(std::string_view text) {
  CheckForBreak();
  for (const char c : text) PutChar(static_cast<uint8_t>(c));
  pc_.StandardOutput(text);
}

void Console::WriteLine(std::string_view text) {
  Write(text);
  Write("\r\n");
}

void Console::CheckForBreak() {
  if (!breakPressed_) return;
  // Cleared before anything is written: Write comes back here, and a flag still set would recurse
  // without end.
  breakPressed_ = false;
  if (!checkBreak_) return;
  pc_.Keyboard().Clear();
  Write("^C\r\n");
  pc_.Terminate(255);
}

bool Console::KeyPressed() {
  CheckForBreak();
  if (pendingScan_) return true;
  Regs r;
  r.ax = 0x0100;
  pc_.Intr(0x16, r);
  return !r.zf();
}

uint8_t Console::ReadKey() {
  CheckForBreak();
  if (pendingScan_) {
    pendingScan_ = false;
    return scan_;
  }
  Regs r;
  r.ax = 0x0000;
  pc_.Intr(0x16, r);
  // A break can arrive while the BIOS call waits for a key, so the flag is looked at again.
  CheckForBreak();
  if (r.ax == 0) return 3;  // the Ctrl-Break entry
  // An extended key takes two reads: F1, code 3B00h, gives 0 now and 3Bh on the next call.
  if (r.al() == 0) {
    pendingScan_ = true;
    scan_ = r.ah();
  }
  return r.al();
}

}  // namespace pc
