/*
 * Paints a framed rectangle over the screen and undoes it again from one saved block of cells.
 * Show records the pointer state, the covered cells, the cursor and the writing area before it
 * draws anything, and Hide puts them back from those same fields. savedImage_ links the two: it is
 * non-null from Show until Hide or Destroy frees the block. ReadEvent hands what it read to the
 * virtual FilterEvent, which may hide the window before the caller sees the code.
 */
#include "ui/windows/framed_window.h"

#include <algorithm>

#include "rt/heap.h"
#include "ui/frames/frame_styles.h"
#include "ui/frames/frames.h"
#include "ui/frames/shadows.h"
#include "ui/input/key_input.h"
#include "ui/input/mouse_input.h"
#include "ui/look/look_defaults.h"
#include "ui/screen/copies.h"
#include "ui/screen/row_bound_writes.h"
#include "ui/screen/screen.h"
#include "ui/windows/window_errors.h"

namespace {

constexpr char kCloseMark = static_cast<char>(254);
// Caption margins that keep the caption clear of the close box.
constexpr uint8_t kCloseBoxMargin = 4;

// Frames are not validated; the box and shadow code takes cells, so nothing goes below 0.
uint8_t Cell(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

bool DrawsCloseBoxInBrackets(uint8_t style) { return style >= 1 && style <= 5; }

}  // namespace

void* FramedWindow::operator new(size_t size) { return rt::GetMem(static_cast<uint32_t>(size)); }

// The destructor is virtual, so size is that of the object's real class and matches what operator
// new took, also when a derived window is deleted through a base pointer.
void FramedWindow::operator delete(void* block, size_t size) {
  rt::FreeMem(static_cast<uint8_t*>(block), static_cast<uint32_t>(size));
}

void FramedWindow::Create() {
  left_ = 10;
  top_ = 5;
  right_ = 70;
  bottom_ = 20;
  frameStyle_ = 1;
  caption_.clear();
  eraseOnDestroy_ = hasCloseBox_ = clearInterior_ = savedMouseVisible_ = true;
  // Forgets the block without freeing it, so Create belongs on a window that is not shown.
  savedImage_ = nullptr;
  savedImageSize_ = 0;
  SetColours(LookDefaults.WindowBorder(), LookDefaults.WindowBody(), LookDefaults.WindowCaption(),
             LookDefaults.WindowCloseBox());
}

void FramedWindow::SetFrame(int8_t left, int8_t top, int8_t right, int8_t bottom, uint8_t style) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  frameStyle_ = style;
}

void FramedWindow::GetFrame(int8_t& left, int8_t& top, int8_t& right, int8_t& bottom, uint8_t& style) const {
  left = left_;
  top = top_;
  right = right_;
  bottom = bottom_;
  style = frameStyle_;
}

void FramedWindow::SetCaption(std::string_view caption) { caption_ = Text(caption.substr(0, kMaxTextLength)); }

void FramedWindow::SetColours(uint8_t border, uint8_t body, uint8_t caption, uint8_t closeBox) {
  if (border != 0) borderColour_ = border;
  if (body != 0) bodyColour_ = body;
  if (caption != 0) captionColour_ = caption;
  if (closeBox != 0) closeBoxColour_ = closeBox;
}

void FramedWindow::SetMoveBounds(int8_t, int8_t, int8_t, int8_t) {}

// Must name the cell where Draw puts the mark: with left_ 10 and top_ 5 that is column 13, row 5.
bool FramedWindow::OnCloseBox(uint8_t column, uint8_t row) const {
  return hasCloseBox_ && row == top_ && column == left_ + 3;
}

void FramedWindow::FilterEvent(uint16_t& code, uint8_t& column, uint8_t& row) {
  if (code == MouseLeft && OnCloseBox(column, row)) {
    Hide();
    code = KeyWindowClose;
  }
}

void FramedWindow::ReadEvent(uint16_t& code, uint8_t& column, uint8_t& row) {
  KeyInput.GetKey();
  code = KeyInput.LastKey();
  column = KeyInput.LastColumn();
  row = KeyInput.LastRow();
  FilterEvent(code, column, row);
}

// Hide restores this stored rectangle and not the frame, so a SetFrame on a shown window does not
// shift what is put back.
void FramedWindow::ComputeSavedArea() {
  CellRect area;
  ShadowArea(Cell(left_), Cell(top_), Cell(right_), Cell(bottom_), area);
  savedLeft_ = static_cast<int8_t>(area.left);
  savedTop_ = static_cast<int8_t>(area.top);
  savedRight_ = static_cast<int8_t>(area.right);
  savedBottom_ = static_cast<int8_t>(area.bottom);
}

uint32_t FramedWindow::SavedAreaBytes() const { return RectBytes(savedLeft_, savedTop_, savedRight_, savedBottom_); }

// For the frame (10, 5, 70, 20), a bordered style gives (11, 6, 69, 19), style 0 the whole frame,
// and the header bar style (11, 8, 69, 20): three rows go to the bar and none to a bottom border.
void FramedWindow::SetInteriorAsWritingArea() const {
  int left = left_ + 1, top = top_ + 1, right = right_ - 1, bottom = bottom_ - 1;
  if (frameStyle_ == 0) {
    left = left_;
    top = top_;
    right = right_;
    bottom = bottom_;
  } else if (frameStyle_ == kHeaderBarStyle) {
    top = top_ + 3;
    bottom = bottom_;
  }
  MainScreen.SetWritingArea(Cell(left), Cell(top), Cell(right), Cell(bottom));
}

void FramedWindow::Draw() const {
  const RowBoundWrites onTheScreen;  // the frame may reach past the screen
  const bool bracketed = hasCloseBox_ && DrawsCloseBoxInBrackets(frameStyle_);
  const uint8_t margin = bracketed ? kCloseBoxMargin : 0;
  const uint8_t left = Cell(left_), top = Cell(top_);
  DrawBox(left, top, Cell(right_), Cell(bottom_), margin, margin, borderColour_, captionColour_, bodyColour_,
          frameStyle_, clearInterior_, caption_);
  // The brackets take columns left_ + 2 to left_ + 4; the mark then overwrites the blank between
  // them in its own colour, so this write has to come first.
  if (bracketed) MainScreen.WriteAt(Cell(left_ + 2), top, borderColour_, "[ ]");
  if (bracketed || (hasCloseBox_ && frameStyle_ == kHeaderBarStyle))
    MainScreen.WriteAt(Cell(left_ + 3), top, closeBoxColour_, Text(1, kCloseMark));
}

void FramedWindow::Show() {
  savedMouseVisible_ = MouseInput.Visible();
  ComputeSavedArea();
  const uint32_t size = SavedAreaBytes();
  // ReportWindowError does not return, so the code below can rely on the block being available;
  // nothing has been drawn yet.
  if (rt::MaxAvail() < size) ReportWindowError(1);
  if (savedImage_ != nullptr) rt::FreeMem(savedImage_, static_cast<uint32_t>(savedImageSize_));
  savedImage_ = rt::GetMem(size);
  SaveRect(savedLeft_, savedTop_, savedRight_, savedBottom_, savedImage_);
  savedImageSize_ = static_cast<int32_t>(size);

  savedCursorColumn_ = MainScreen.CursorColumn();
  savedCursorRow_ = MainScreen.CursorRow();
  MainScreen.ReadCursor();
  savedCursorStart_ = MainScreen.CursorStart();
  savedCursorEnd_ = MainScreen.CursorEnd();
  // Read before SuspendWritingArea below, so that Hide brings back the caller's area and its
  // active state, not the suspended one.
  MainScreen.GetWritingArea(savedWritingArea_[0], savedWritingArea_[1], savedWritingArea_[2], savedWritingArea_[3]);
  savedWritingAreaActive_ = MainScreen.WritingAreaActive();

  MainScreen.SuspendWritingArea();  // the frame is drawn in absolute positions
  DrawShadow(Cell(left_), Cell(top_), Cell(right_), Cell(bottom_));
  Draw();
  SetInteriorAsWritingArea();
  // A shown window always has the pointer, so that it can be clicked.
  if (!savedMouseVisible_) MouseInput.Show();
}

void FramedWindow::Hide() {
  // Makes a second Hide harmless, for instance when the caller hides a window that a click on the
  // close box has already hidden.
  if (savedImage_ == nullptr) return;
  MouseInput.Hide();
  RestoreRect(savedLeft_, savedTop_, savedRight_, savedBottom_, savedImage_);
  rt::FreeMem(savedImage_, static_cast<uint32_t>(savedImageSize_));
  savedImage_ = nullptr;
  if (savedWritingAreaActive_)
    MainScreen.SetWritingArea(savedWritingArea_[0], savedWritingArea_[1], savedWritingArea_[2], savedWritingArea_[3]);
  else
    MainScreen.ResetWritingArea();
  MainScreen.MoveCursor(savedCursorColumn_, savedCursorRow_);
  MainScreen.SetCursorShape(savedCursorStart_, savedCursorEnd_);
  if (savedMouseVisible_) MouseInput.Show();
}

void FramedWindow::Destroy(bool release) {
  // Hide clears savedImage_, so the block below runs only when the picture is to stay.
  if (eraseOnDestroy_ && savedImage_ != nullptr) Hide();
  if (savedImage_ != nullptr) {
    // Left on the screen: only the saved cells go.
    rt::FreeMem(savedImage_, static_cast<uint32_t>(savedImageSize_));
    savedImage_ = nullptr;
  }
  // Has to be the last statement, since the members are gone after it.
  if (release) delete this;
}
