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
  left_ = top_ = 0;
  right_ = 79;
  bottom_ = rows_ - 1;
  textAttr_ = 0x07;
}

void Console::TextColor(uint8_t colour) {
  textAttr_ = static_cast<uint8_t>((colour & 0x0F) | (textAttr_ & 0x70) | (colour > 15 ? 0x80 : 0));
}

void Console::TextBackground(uint8_t colour) {
  textAttr_ = static_cast<uint8_t>(((colour << 4) & 0x70) | (textAttr_ & 0x8F));
}

void Console::Window(int x1, int y1, int x2, int y2) {
  if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > 80 || y2 > rows_) return;
  left_ = x1 - 1;
  top_ = y1 - 1;
  right_ = x2 - 1;
  bottom_ = y2 - 1;
  GotoXY(1, 1);
}

uint8_t* Console::Cell(int column, int row) {
  return pc_.Mem().At(pc_.Video().TextSegment(), static_cast<uint16_t>((row * 80 + column) * 2));
}

void Console::ClrScr() {
  for (int row = top_; row <= bottom_; ++row)
    for (int column = left_; column <= right_; ++column) {
      uint8_t* cell = Cell(column, row);
      cell[0] = ' ';
      cell[1] = textAttr_;
    }
  GotoXY(1, 1);
}

void Console::GotoXY(int x, int y) {
  const int column = left_ + x - 1, row = top_ + y - 1;
  if (x < 1 || y < 1 || column > right_ || row > bottom_) return;
  pc_.Video().SetCursor(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
}

int Console::WhereX() const { return pc_.Video().CursorColumn() - left_ + 1; }
int Console::WhereY() const { return pc_.Video().CursorRow() - top_ + 1; }

void Console::Scroll() {
  for (int row = top_; row < bottom_; ++row)
    for (int column = left_; column <= right_; ++column) {
      uint8_t* to = Cell(column, row);
      const uint8_t* from = Cell(column, row + 1);
      to[0] = from[0];
      to[1] = from[1];
    }
  for (int column = left_; column <= right_; ++column) {
    uint8_t* cell = Cell(column, bottom_);
    cell[0] = ' ';
    cell[1] = textAttr_;
  }
}

void Console::PutChar(uint8_t c) {
  VideoBios& video = pc_.Video();
  int column = video.CursorColumn(), row = video.CursorRow();
  // A cursor left outside the window (the window moved) writes from the window's corner.
  if (column < left_ || column > right_ || row < top_ || row > bottom_) {
    column = left_;
    row = top_;
  }
  switch (c) {
    case '\r': column = left_; break;
    case '\n': ++row; break;
    case '\b':
      if (column > left_) --column;
      break;
    case 7:
      pc_.Sound(800);
      pc_.Delay(100);
      pc_.NoSound();
      break;
    default: {
      uint8_t* cell = Cell(column, row);
      cell[0] = c;
      cell[1] = textAttr_;
      if (++column > right_) {
        column = left_;
        ++row;
      }
    }
  }
  if (row > bottom_) {
    Scroll();
    row = bottom_;
  }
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
  CheckForBreak();
  if (r.ax == 0) return 3;  // the Ctrl-Break entry
  if (r.al() == 0) {
    pendingScan_ = true;
    scan_ = r.ah();
  }
  return r.al();
}

}  // namespace pc
