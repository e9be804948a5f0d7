/*
 * Copies two-byte cells between display memory, screen buffers and plain blocks. The functions
 * that take rectangles clip them first and pass each row's run to MoveToDisplay or
 * MoveFromDisplay, which check no bounds themselves. Each function that copies several rows also
 * holds a PointerOutOfTheWay of its own round the whole loop. SaveRect and RestoreRect lay out the
 * block alike, so a block must go back with the same rectangle size it was saved with.
 */
#include "ui/screen/copies.h"

#include <algorithm>
#include <cstring>

#include "rt/heap.h"
#include "ui/input/mouse_input.h"
#include "ui/input/pointer_out_of_the_way.h"
#include "ui/screen/display_info.h"
#include "ui/screen/screen.h"

namespace {

uint8_t* DisplayCell(int column, int row) {
  return DisplayInfo.Memory() + ((row - 1) * DisplayInfo.Columns() + (column - 1)) * 2;
}

uint8_t* MainScreenCell(int column, int row) {
  return MainScreen.Buffer() + ((row - 1) * MainScreen.Width() + (column - 1)) * 2;
}

// The part of a rectangle's row that lies on MainScreen: its first column and cell count.
bool OnMainScreen(int left, int right, int row, int& first, int& count) {
  if (row < 1 || row > MainScreen.Depth()) return false;
  // A rectangle from column -2 to 5 gives first 1 and count 5.
  first = std::max(left, 1);
  count = std::min(right, static_cast<int>(MainScreen.Width())) - first + 1;
  return count > 0;
}

}  // namespace

void MoveFromDisplay(const uint8_t* source, uint8_t* destination, uint32_t count) {
  const PointerOutOfTheWay pointer;
  std::memmove(destination, source, count * 2);
}

void MoveToDisplay(const uint8_t* source, uint8_t* destination, uint32_t count) {
  const PointerOutOfTheWay pointer;
  std::memmove(destination, source, count * 2);
}

void Display(Screen& screen) {
  const PointerOutOfTheWay pointer;
  const int rows = std::min(screen.Depth(), DisplayInfo.Rows());
  // With equal widths the rows follow each other identically on both sides, so one run covers
  // them; otherwise each row needs its own offsets.
  if (screen.Width() == DisplayInfo.Columns())
    MoveToDisplay(screen.Buffer(), DisplayInfo.Memory(), static_cast<uint32_t>(rows * screen.Width()));
  else
    CopyToDisplay(screen, 1, 1, std::min(screen.Width(), DisplayInfo.Columns()), rows, 1, 1);
  MainScreen.MoveCursor(screen.CursorColumn(), screen.CursorRow());
  MainScreen.SetCursorShape(screen.CursorStart(), screen.CursorEnd());
  uint8_t left = 1, top = 1, right = 1, bottom = 1;
  // The bounds come back whether or not they are in force on the source; setting them puts them in
  // force on MainScreen.
  screen.GetWritingArea(left, top, right, bottom);
  MainScreen.SetWritingArea(left, top, right, bottom);
}

void CopyToDisplay(Screen& screen, int left, int top, int right, int bottom, int column, int row) {
  right = std::min(right, static_cast<int>(screen.Width()));
  bottom = std::min(bottom, static_cast<int>(screen.Depth()));
  // The far sides are clipped to the source, but a start before column or row 1 refuses the whole
  // copy.
  if (left < 1 || top < 1 || column < 1) return;
  // Nothing lands beside or below the display.
  const int count = std::min(right - left + 1, DisplayInfo.Columns() - column + 1);
  if (count <= 0) return;
  const PointerOutOfTheWay pointer;
  for (int r = top; r <= bottom; ++r) {
    const int displayRow = row + r - top;
    // Rows off the display are skipped one by one: with row -1 and top 1, the first two source
    // rows are dropped and the third lands on display row 1.
    if (displayRow < 1 || displayRow > DisplayInfo.Rows()) continue;
    const uint8_t* from = screen.Buffer() + ((r - 1) * screen.Width() + (left - 1)) * 2;
    MoveToDisplay(from, DisplayCell(column, displayRow), static_cast<uint32_t>(count));
  }
}

void SnapshotDisplay(Screen& screen) {
  // The old buffer goes back before the heap is measured, so its space can serve the new one. A
  // visible screen's buffer is display memory and must not be passed to FreeMem.
  if (screen.Buffer() != nullptr && !screen.IsVisible())
    rt::FreeMem(screen.Buffer(), static_cast<uint32_t>(screen.Width()) * screen.Depth() * 2);
  const uint8_t columns = DisplayInfo.Columns(), rows = DisplayInfo.Rows();
  const uint32_t need = static_cast<uint32_t>(columns) * rows * 2;
  if (rt::MaxAvail() < need) ReportScreenError(1);
  uint8_t* buffer = rt::GetMem(need);
  const PointerOutOfTheWay pointer;
  MoveFromDisplay(DisplayInfo.Memory(), buffer, static_cast<uint32_t>(columns) * rows);
  screen.ReadCursor();
  // The screen must have been through Init, because this call and SetWritingArea use its writer.
  // From here on the screen owns the buffer, and its Done frees it.
  screen.AdoptBuffer(buffer, columns, rows);
  uint8_t left = 1, top = 1, right = 1, bottom = 1;
  MainScreen.GetWritingArea(left, top, right, bottom);
  screen.SetWritingArea(left, top, right, bottom);
}

uint32_t RectBytes(int left, int top, int right, int bottom) {
  // A reversed rectangle needs no bytes; columns 10 to 19 of rows 5 to 7 need 10 x 3 x 2 = 60.
  if (right < left || bottom < top) return 0;
  return static_cast<uint32_t>((right - left + 1) * (bottom - top + 1) * 2);
}

void SaveRect(int left, int top, int right, int bottom, uint8_t* block) {
  const PointerOutOfTheWay pointer;
  for (int row = top; row <= bottom; ++row) {
    int first = 0, count = 0;
    if (!OnMainScreen(left, right, row, first, count)) continue;
    // Offsets count from the rectangle's own corner at its full width, so cells off the screen
    // keep their places in the block, unwritten. For columns -1 to 8 a row takes 10 cells and
    // screen column 1 goes to the third of them.
    uint8_t* to = block + ((right - left + 1) * (row - top) + (first - left)) * 2;
    MoveFromDisplay(MainScreenCell(first, row), to, static_cast<uint32_t>(count));
  }
}

void RestoreRect(int left, int top, int right, int bottom, const uint8_t* block) {
  const PointerOutOfTheWay pointer;
  for (int row = top; row <= bottom; ++row) {
    int first = 0, count = 0;
    if (!OnMainScreen(left, right, row, first, count)) continue;
    const uint8_t* from = block + ((right - left + 1) * (row - top) + (first - left)) * 2;
    MoveToDisplay(from, MainScreenCell(first, row), static_cast<uint32_t>(count));
  }
}

void ReadCell(int column, int row, uint8_t& attribute, uint8_t& character) {
  if (MainScreen.WritingAreaActive()) {
    uint8_t left = 1, top = 1, right = 1, bottom = 1;
    MainScreen.GetWritingArea(left, top, right, bottom);
    column += left - 1;
    row += top - 1;
  }
  attribute = character = 0;
  if (column < 1 || column > DisplayInfo.Columns() || row < 1 || row > DisplayInfo.Rows()) return;
  // The positions fit a byte only after the range check above.
  const auto c = static_cast<uint8_t>(column), r = static_cast<uint8_t>(row);
  // The driver's pointer inverts the cell under it; read what is really there.
  const PointerOutOfTheWay pointer(MouseInput.Within(c, r, c, r));
  const uint8_t* cell = DisplayCell(column, row);
  character = cell[0];
  attribute = cell[1];
}

uint8_t ReadAttribute(int column, int row) {
  uint8_t attribute = 0, character = 0;
  ReadCell(column, row, attribute, character);
  return attribute;
}
