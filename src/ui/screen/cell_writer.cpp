/*
 * Turns positions counted from 1 into cells of a bound buffer, two bytes each, character then
 * attribute. Each text or attribute run first goes through Place, which applies the writing area,
 * the row limit and the buffer's end, so the loops after it need no checks of their own. The area
 * is also set as the console's window, so cursor positions count from the same corner as the
 * texts.
 */
#include "ui/screen/cell_writer.h"

#include <algorithm>
#include <cstring>

#include "rt/console.h"
#include "ui/screen/display_info.h"

void CellWriter::Bind(uint8_t* buffer, uint8_t lineWidth, uint32_t cellCount) {
  buffer_ = buffer;
  lineWidth_ = lineWidth;
  cellCount_ = cellCount;
}

bool CellWriter::Place(uint8_t column, uint8_t row, int length, uint32_t& first, int& count) const {
  int absColumn = column, absRow = row;
  count = length;
  if (inForce_) {
    // Column 3 in an area that starts at column 10 is absolute column 12; with the right side at
    // 15, at most 15 - 12 + 1 = 4 cells are left.
    absColumn = column + left_ - 1;
    absRow = row + top_ - 1;
    count = std::min(count, right_ - absColumn + 1);  // up to the area's right column
    if (absRow > bottom_) return false;
  }
  if (rowBound_) count = std::min(count, lineWidth_ - absColumn + 1);
  // A start past the right edge has made count zero or negative by now, so this test drops it too.
  if (count <= 0 || buffer_ == nullptr || absColumn < 1 || absRow < 1) return false;
  // On a line of 80, column 5 of row 2 is cell 80 + 4 = 84.
  first = static_cast<uint32_t>((absRow - 1) * lineWidth_ + (absColumn - 1));
  // Nothing lands past the buffer's last cell.
  if (first >= cellCount_) return false;
  count = static_cast<int>(std::min<uint32_t>(static_cast<uint32_t>(count), cellCount_ - first));
  return true;
}

void CellWriter::Write(uint8_t column, uint8_t row, const uint8_t* attribute, std::string_view text) {
  uint32_t first = 0;
  int count = 0;
  if (!Place(column, row, static_cast<int>(text.size()), first, count)) return;
  uint8_t* cell = buffer_ + first * 2;
  for (int i = 0; i < count; ++i, cell += 2) {
    cell[0] = static_cast<uint8_t>(text[static_cast<size_t>(i)]);
    // Without an attribute only the character byte changes and the cell keeps its colours.
    if (attribute != nullptr) cell[1] = *attribute;
  }
}

void CellWriter::WriteText(uint8_t column, uint8_t row, uint8_t attribute, std::string_view text) {
  Write(column, row, &attribute, text);
}

void CellWriter::WriteTextKeepingAttributes(uint8_t column, uint8_t row, std::string_view text) {
  Write(column, row, nullptr, text);
}

void CellWriter::MoveCursor(uint8_t column, uint8_t row) { rt::GotoXY(column, row); }
uint8_t CellWriter::CursorColumn() const { return static_cast<uint8_t>(rt::WhereX()); }
uint8_t CellWriter::CursorRow() const { return static_cast<uint8_t>(rt::WhereY()); }

void CellWriter::SetWritingArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  inForce_ = true;
  rt::Window(left, top, right, bottom);
}

void CellWriter::ResetWritingArea() {
  left_ = 1;
  top_ = 1;
  right_ = DisplayInfo.Columns();
  bottom_ = DisplayInfo.Rows();
  // The bounds stay readable, but positions are absolute again and nothing is clipped to them.
  inForce_ = false;
  rt::Window(1, 1, DisplayInfo.Columns(), DisplayInfo.Rows());
}

void CellWriter::SetAttributeRun(uint8_t column, uint8_t row, int count, uint8_t attribute) {
  uint32_t first = 0;
  int n = 0;
  if (!Place(column, row, count, first, n)) return;
  uint8_t* cell = buffer_ + first * 2;
  for (int i = 0; i < n; ++i, cell += 2) cell[1] = attribute;
}

void CellWriter::CopyFromDisplay(const uint8_t* source, uint8_t* destination, uint32_t cells) {
  std::memmove(destination, source, cells * 2);
}

void CellWriter::CopyToDisplay(const uint8_t* source, uint8_t* destination, uint32_t cells) {
  std::memmove(destination, source, cells * 2);
}
