/*
 * Draws texts and fills through a CellWriter, either on the display or in a heap buffer, and looks
 * after the cursor that goes with them. Init comes first because it makes the writer; Create then
 * binds it to the display or to a new buffer. The text methods all end in the private Write, while
 * fills set attributes and characters in two passes. On a visible screen the cursor calls reach
 * the console and the BIOS; on an off-screen one they only fill in fields, which Display later
 * applies to MainScreen.
 */
#include "ui/screen/screen.h"

#include "rt/console.h"
#include "rt/heap.h"
#include "rt/runtime.h"
#include "ui/input/mouse_input.h"
#include "ui/input/pointer_out_of_the_way.h"
#include "ui/screen/display_info.h"

Screen MainScreen;

namespace {
// Where SuspendWritingArea notes the console cursor.
uint8_t suspendedColumn = 1, suspendedRow = 1;
}  // namespace

void ReportScreenError(int number) {
  (void)number;  // only one error exists
  rt::WriteLn("zizOVUV error: Not enough memory to initialize screen");
  rt::FatalHalt(0);
}

void Screen::Init() {
  width_ = depth_ = 0;
  buffer_ = nullptr;
  highlightMark_ = '~';
  displaySized_ = visible_ = false;
  writer_ = std::make_unique<CellWriter>();
  // With no buffer bound, the writer drops each write until Create or AdoptBuffer supplies one.
  writer_->Bind(nullptr, 0, 0);
  writer_->ResetWritingArea();
}

void Screen::Create(uint8_t width, uint8_t depth, uint8_t attribute) {
  if (width == 0 && depth == 0) {
    width_ = DisplayInfo.Columns();
    depth_ = DisplayInfo.Rows();
    displaySized_ = true;
    buffer_ = DisplayInfo.Memory();
    writer_->Bind(buffer_, width_, static_cast<uint32_t>(width_ * depth_));
    visible_ = true;
    rt::Regs r;
    r.ax = 0x2B01;
    r.cx = 0x4445;
    r.dx = 0x5351;
    rt::Intr(0x2F, r);
    if (r.al() != 0xFF) {
      rt::Regs v;
      v.ax = 0xFE00;
      v.es = DisplayInfo.MemorySegment();
      v.di = 0;
      rt::Intr(0x10, v);
      buffer_ = rt::MemPtr(v.es, v.di);
    }
    ReadCursor();
    ResetWritingArea();
    return;
  }
  const uint32_t need = static_cast<uint32_t>(width) * depth * 2;
  if (rt::MaxAvail() < need) ReportScreenError(1);
  width_ = width;
  depth_ = depth;
  buffer_ = rt::GetMem(need);
  writer_->Bind(buffer_, width_, static_cast<uint32_t>(width) * depth);
  // With the area in force, runs are cut at this screen's own right column and bottom row.
  SetWritingArea(1, 1, width, depth);
  Clear(attribute, ' ');
  MoveCursor(1, 1);
  // The screen isn't visible, so this only notes the default shape and leaves the real cursor
  // alone.
  RestoreCursor();
}

void Screen::Done(bool release) {
  // A visible screen's cells are display memory, not a heap block, so it keeps both buffer and
  // writer.
  if (!visible_) {
    if (buffer_ != nullptr) rt::FreeMem(buffer_, static_cast<uint32_t>(width_) * depth_ * 2);
    buffer_ = nullptr;
    writer_.reset();
  }
  // Passing true is only valid for a screen made with new, and the caller must not touch it
  // afterwards; MainScreen is a global and needs false.
  if (release) delete this;
}

uint8_t Screen::Depth() const { return displaySized_ ? DisplayInfo.Rows() : depth_; }

// The previous buffer is not freed here, so the caller must have dealt with it. The new one must
// be a heap block of width x depth x 2 bytes, the size Done will free.
void Screen::AdoptBuffer(uint8_t* buffer, uint8_t width, uint8_t depth) {
  buffer_ = buffer;
  width_ = width;
  depth_ = depth;
  writer_->Bind(buffer, width, static_cast<uint32_t>(width) * depth);
}

void Screen::Write(uint8_t column, uint8_t row, const uint8_t* attribute, std::string_view text) {
  if (text.empty()) return;
  uint8_t absColumn = column, absRow = row;
  // The absolute position is only for the pointer test; the writer gets the relative one and adds
  // the area's corner itself.
  if (writer_->AreaInForce()) {
    absColumn = static_cast<uint8_t>(column + writer_->Left() - 1);
    absRow = static_cast<uint8_t>(row + writer_->Top() - 1);
  }
  const PointerOutOfTheWay pointer(
      MouseInput.Visible() &&
      MouseInput.Within(absColumn, absRow, static_cast<uint8_t>(absColumn + text.size()), absRow));
  if (attribute != nullptr)
    writer_->WriteText(column, row, *attribute, text);
  else
    writer_->WriteTextKeepingAttributes(column, row, text);
}

void Screen::WriteAt(uint8_t column, uint8_t row, uint8_t attribute, std::string_view text) {
  // Attribute 0 means that the cells keep their colours, so black on black can't be asked for this
  // way.
  Write(column, row, attribute == 0 ? nullptr : &attribute, text);
}

void Screen::WritePlain(uint8_t column, uint8_t row, std::string_view text) { Write(column, row, nullptr, text); }

void Screen::WriteCentred(uint8_t row, uint8_t attribute, std::string_view text) {
  const int w = writer_->AreaInForce() ? writer_->Right() - writer_->Left() + 1 : Width();
  // A text of 10 in a width of 80 starts at column 35; one too long for the width starts at column
  // 1.
  const int start = (w - static_cast<int>(text.size())) / 2;
  WriteAt(static_cast<uint8_t>(start < 1 ? 1 : start), row, attribute, text);
}

void Screen::WriteBetween(uint8_t left, uint8_t right, uint8_t row, uint8_t attribute, std::string_view text) {
  const int w = right - left + 1, n = static_cast<int>(text.size());
  // Between columns 10 and 19, a text of 4 starts at 10 + 3 = 13. A text that is too long starts
  // at left and is not cut at right here.
  WriteAt(static_cast<uint8_t>(n < w ? left + (w - n) / 2 : left), row, attribute, text);
}

void Screen::WriteRight(uint8_t column, uint8_t row, uint8_t attribute, std::string_view text) {
  // The given column is that of the last character: 5 characters ending at column 20 start at 16.
  const int start = column - static_cast<int>(text.size()) + 1;
  WriteAt(static_cast<uint8_t>(start < 1 ? 1 : start), row, attribute, text);
}

void Screen::WriteVertical(uint8_t column, uint8_t row, uint8_t attribute, std::string_view text) {
  // Stops at the display's last row: from row 24 of 25 at most two characters are written. A row
  // below the display gives no passes.
  const int k = std::min(static_cast<int>(text.size()), DisplayInfo.Rows() + 1 - row);
  for (int i = 0; i < k; ++i)
    WriteAt(column, static_cast<uint8_t>(row + i), attribute, text.substr(static_cast<size_t>(i), 1));
}

void Screen::WriteHighlighted(uint8_t column, uint8_t row, uint8_t highlight, uint8_t normal, std::string_view text) {
  uint8_t current = normal;
  for (;;) {
    // Each mark switches the colour and takes up no column: "a~b~c" puts a, b and c in adjacent
    // cells with only b highlighted. An unpaired mark highlights the rest of the text.
    const size_t mark = text.find(highlightMark_);
    if (mark == std::string_view::npos) {
      WriteAt(column, row, current, text);
      return;
    }
    if (mark > 0) {
      WriteAt(column, row, current, text.substr(0, mark));
      column = static_cast<uint8_t>(column + mark);
    }
    text.remove_prefix(mark + 1);
    current = current == normal ? highlight : normal;
  }
}

void Screen::SetAttributes(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t attribute) {
  const PointerOutOfTheWay pointer;
  for (int row = top; row <= bottom; ++row)
    writer_->SetAttributeRun(left, static_cast<uint8_t>(row), right - left + 1, attribute);
}

void Screen::FillArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t attribute, char character) {
  // Colours go in first and the characters then keep them, so an attribute of 0 is taken literally
  // here, unlike in WriteAt.
  SetAttributes(left, top, right, bottom, attribute);
  // The cast below could turn a negative width into a huge length.
  if (right < left) return;
  const Text run(static_cast<size_t>(right - left + 1), character);
  for (int row = top; row <= bottom; ++row) WritePlain(left, static_cast<uint8_t>(row), run);
}

// Positions are relative, so with a writing area in force only that area is cleared.
void Screen::Clear(uint8_t attribute, char character) { FillArea(1, 1, Width(), Depth(), attribute, character); }

void Screen::SetWritingArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  writer_->SetWritingArea(left, top, right, bottom);
}

void Screen::ResetWritingArea() { writer_->ResetWritingArea(); }

void Screen::GetWritingArea(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom) const {
  left = writer_->Left();
  top = writer_->Top();
  right = writer_->Right();
  bottom = writer_->Bottom();
}

bool Screen::WritingAreaActive() const { return writer_->AreaInForce(); }

// There is a single place to note the cursor, so suspensions can't be nested. False means that
// nothing was suspended, and the caller should then not resume.
bool Screen::SuspendWritingArea() {
  if (!writer_->AreaInForce()) return false;
  writer_->SetInForce(false);
  // Read before the window changes, because the position counts from the window's corner;
  // ResumeWritingArea likewise sets the window first and the cursor after it.
  suspendedColumn = static_cast<uint8_t>(rt::WhereX());
  suspendedRow = static_cast<uint8_t>(rt::WhereY());
  rt::Window(1, 1, DisplayInfo.Columns(), DisplayInfo.Rows());
  return true;
}

void Screen::ResumeWritingArea() {
  // The bounds survived the suspension in the writer, so the area must not be set or reset in
  // between.
  writer_->SetWritingArea(writer_->Left(), writer_->Top(), writer_->Right(), writer_->Bottom());
  rt::GotoXY(suspendedColumn, suspendedRow);
}

void Screen::MoveCursor(uint8_t column, uint8_t row) {
  if (visible_) {
    writer_->MoveCursor(column, row);
  } else {
    cursorColumn_ = column;
    cursorRow_ = row;
  }
}

uint8_t Screen::CursorColumn() const { return visible_ ? writer_->CursorColumn() : cursorColumn_; }
uint8_t Screen::CursorRow() const { return visible_ ? writer_->CursorRow() : cursorRow_; }

// Reads the real cursor even for an off-screen screen, which is what SnapshotDisplay needs. The
// active page is fetched first because the cursor query wants it in BH.
void Screen::ReadCursor() {
  rt::Regs r;
  r.ax = 0x0F00;
  rt::Intr(0x10, r);
  const uint8_t page = r.bh();
  r = {};
  r.ax = 0x0300;
  r.set_bh(page);
  rt::Intr(0x10, r);
  // The BIOS counts columns and rows from 0.
  cursorColumn_ = static_cast<uint8_t>(r.dl() + 1);
  cursorRow_ = static_cast<uint8_t>(r.dh() + 1);
  // The mask drops the bit that hides the cursor, so a cursor hidden by SetCursorShape reads back
  // as 0 and 0, the pair that hides it again.
  cursorStart_ = r.ch() & 0x0F;
  cursorEnd_ = r.cl() & 0x0F;
}

void Screen::SetCursorShape(uint8_t start, uint8_t end) {
  if (visible_) {
    rt::Regs r;
    r.ax = 0x0100;
    // The pair 0, 0 stands for no cursor; bit 5 of CH switches it off.
    if (start == 0 && end == 0) {
      r.cx = 0x2000;
    } else {
      r.set_ch(start);
      r.set_cl(end);
    }
    rt::Intr(0x10, r);
  }
  cursorStart_ = start;
  cursorEnd_ = end;
}

uint8_t Screen::CellHeight() const {
  const DisplayType type = DisplayInfo.Type();
  if (!visible_) return type == DisplayMono ? 14 : 8;
  if (type == DisplayMono) return 14;
  if (type == DisplayCGA || type == DisplayEGAColour) return 8;
  rt::Regs r;
  r.ax = 0x1130;
  r.bx = 0;
  rt::Intr(0x10, r);
  // CL holds the height in scan lines of the font's characters.
  return static_cast<uint8_t>(r.cx);
}

void Screen::RestoreCursor() {
  const uint8_t h = CellHeight();
  SetCursorShape(static_cast<uint8_t>(h - 3), static_cast<uint8_t>(h - 2));
}
