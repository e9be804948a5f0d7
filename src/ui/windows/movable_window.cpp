#include "ui/windows/movable_window.h"

#include <algorithm>

#include "rt/heap.h"
#include "ui/frames/shadows.h"
#include "ui/input/key_input.h"
#include "ui/input/mouse_input.h"
#include "ui/look/look_defaults.h"
#include "ui/screen/copies.h"
#include "ui/screen/display_info.h"
#include "ui/screen/screen.h"
#include "ui/windows/window_errors.h"

namespace {

// Where a keyboard move starts counting from; only the steps matter.
constexpr uint8_t kKeyboardOrigin = 20;

struct Rect {
  int left, top, right, bottom;
};

uint8_t Cell(int value) { return static_cast<uint8_t>(std::clamp(value, 0, 255)); }

// Copies a rectangle of the background back onto the display, in place.
void Repaint(Screen& background, int left, int top, int right, int bottom) {
  if (left > right || top > bottom) return;
  CopyToDisplay(background, left, top, right, bottom, left, top);
}

// Repaints every cell of `area` that `frame` does not cover.
void RepaintUncovered(Screen& background, const Rect& area, const Rect& frame) {
  for (int row = area.top; row <= area.bottom; ++row) {
    if (row < frame.top || row > frame.bottom) {
      Repaint(background, area.left, row, area.right, row);
      continue;
    }
    Repaint(background, area.left, row, std::min(area.right, frame.left - 1), row);
    Repaint(background, std::max(area.left, frame.right + 1), row, area.right, row);
  }
}

// Paints a block of cells (laid out as SaveRect does) into an off-screen copy of the display.
void PaintInto(Screen& copy, const Rect& area, const uint8_t* block) {
  const int width = area.right - area.left + 1;
  if (width <= 0) return;
  for (int row = area.top; row <= area.bottom; ++row)
    std::copy_n(block + width * (row - area.top) * 2, width * 2,
                copy.Buffer() + ((row - 1) * copy.Width() + (area.left - 1)) * 2);
}

// The reverse: a block of the copy's cells.
void TakeFrom(const Screen& copy, const Rect& area, uint8_t* block) {
  const int width = area.right - area.left + 1;
  if (width <= 0) return;
  for (int row = area.top; row <= area.bottom; ++row)
    std::copy_n(copy.Buffer() + ((row - 1) * copy.Width() + (area.left - 1)) * 2, width * 2,
                block + width * (row - area.top) * 2);
}

}  // namespace

void MovableWindow::Create() {
  FramedWindow::Create();
  canMove_ = true;
  moveKey_ = LookDefaults.WindowMoveKey();
  SetMoveBounds(1, 1, static_cast<int8_t>(DisplayInfo.Columns()), static_cast<int8_t>(DisplayInfo.Rows()));
}

void MovableWindow::SetMoveBounds(int8_t left, int8_t top, int8_t right, int8_t bottom) {
  moveBoundLeft_ = left;
  moveBoundTop_ = top;
  moveBoundRight_ = right;
  moveBoundBottom_ = bottom;
}

void MovableWindow::FilterEvent(uint16_t& code, uint8_t& column, uint8_t& row) {
  if (code == moveKey_ && canMove_) {
    DragMove(false, column, row);
    return;
  }
  if (code != MouseLeft || row != top_ || column < left_ || column > right_) return;
  if (OnCloseBox(column, row)) {
    Hide();
    code = KeyWindowClose;
  } else if (canMove_) {
    DragMove(true, column, row);
    code = KeyWindowMoved;
  }
}

void MovableWindow::Destroy(bool release) { FramedWindow::Destroy(release); }

void MovableWindow::TakeShadowOff(Screen& background) const {
  Repaint(background, savedLeft_, savedTop_, savedRight_, top_ - 1);
  Repaint(background, savedLeft_, bottom_ + 1, savedRight_, savedBottom_);
  Repaint(background, savedLeft_, top_, left_ - 1, bottom_);
  Repaint(background, right_ + 1, top_, savedRight_, bottom_);
}

void MovableWindow::MoveFrameBy(int dx, int dy, const uint8_t* image, Screen& background) {
  // Each axis is judged by itself: a step past a bound is refused on that axis only.
  if (left_ + dx < moveBoundLeft_ || right_ + dx > moveBoundRight_) dx = 0;
  if (top_ + dy < moveBoundTop_ || bottom_ + dy > moveBoundBottom_) dy = 0;
  left_ = static_cast<int8_t>(left_ + dx);
  right_ = static_cast<int8_t>(right_ + dx);
  top_ = static_cast<int8_t>(top_ + dy);
  bottom_ = static_cast<int8_t>(bottom_ + dy);
  const Rect previous{savedLeft_, savedTop_, savedRight_, savedBottom_};
  ComputeSavedArea();
  MouseInput.Hide();
  RestoreRect(left_, top_, right_, bottom_, image);
  RepaintUncovered(background, previous, {left_, top_, right_, bottom_});
}

void MovableWindow::DragMove(bool byMouse, uint8_t column, uint8_t row) {
  if (!Shown()) return;  // nothing on the screen to move
  const int w = right_ - left_ + 1, h = bottom_ - top_ + 1;
  const auto imageBytes = static_cast<uint32_t>(std::max(w * h * 2, 0));
  const auto screenBytes = static_cast<uint32_t>(MainScreen.Width() * MainScreen.Depth() * 2);
  if (rt::MaxAvail() < imageBytes + screenBytes) {
    ErrorBeep();
    return;
  }

  MainScreen.ReadCursor();
  const uint8_t cursorColumn = MainScreen.CursorColumn(), cursorRow = MainScreen.CursorRow();
  const uint8_t cursorStart = MainScreen.CursorStart(), cursorEnd = MainScreen.CursorEnd();
  MainScreen.HideCursor();

  // The screen as it would be without the window.
  Screen background;
  background.Init();
  const bool pointerWasVisible = MouseInput.Visible();
  MouseInput.Hide();
  SnapshotDisplay(background);
  PaintInto(background, {savedLeft_, savedTop_, savedRight_, savedBottom_}, savedImage_);

  uint8_t* image = rt::GetMem(imageBytes);
  SaveRect(left_, top_, right_, bottom_, image);
  TakeShadowOff(background);  // no shadow while the window moves

  int previousColumn = byMouse ? column : kKeyboardOrigin, previousRow = byMouse ? row : kKeyboardOrigin;
  for (;;) {
    int newColumn = kKeyboardOrigin, newRow = kKeyboardOrigin;
    if (byMouse) {
      MouseInput.Show();
      bool leftDown = false, middle = false, right = false;
      uint8_t pointerColumn = 1, pointerRow = 1;
      MouseInput.Status(leftDown, middle, right, pointerColumn, pointerRow);
      if (!leftDown) break;
      newColumn = pointerColumn;
      newRow = pointerRow;
    } else {
      // Only the step of each key counts.
      previousColumn = previousRow = kKeyboardOrigin;
      KeyInput.GetKey();
      switch (KeyInput.LastKey()) {
        case KeyUp: --newRow; break;
        case KeyDown: ++newRow; break;
        case KeyRight: ++newColumn; break;
        case KeyLeft: --newColumn; break;
        default: break;
      }
    }
    if (newColumn != previousColumn || newRow != previousRow) {
      MoveFrameBy(newColumn - previousColumn, newRow - previousRow, image, background);
      // Also on an axis whose step was refused.
      previousColumn = newColumn;
      previousRow = newRow;
    }
    if (!byMouse && (KeyInput.LastKey() == KeyEnter || KeyInput.LastKey() == KeyEsc)) break;
  }

  MouseInput.Hide();
  MainScreen.SuspendWritingArea();
  DrawShadow(Cell(left_), Cell(top_), Cell(right_), Cell(bottom_));
  MainScreen.ResumeWritingArea();
  if (pointerWasVisible) MouseInput.Show();

  // The window image is done with; giving it back first leaves more room for the new saved cells.
  rt::FreeMem(image, imageBytes);
  rt::FreeMem(savedImage_, static_cast<uint32_t>(savedImageSize_));
  const uint32_t size = SavedAreaBytes();
  if (rt::MaxAvail() < size) ReportWindowError(1);
  savedImage_ = rt::GetMem(size);
  savedImageSize_ = static_cast<int32_t>(size);
  // From the background, so that a later Hide puts back what the window covers now.
  TakeFrom(background, {savedLeft_, savedTop_, savedRight_, savedBottom_}, savedImage_);

  SetInteriorAsWritingArea();
  MainScreen.MoveCursor(cursorColumn, cursorRow);
  MainScreen.SetCursorShape(cursorStart, cursorEnd);
  background.Done(false);
}
