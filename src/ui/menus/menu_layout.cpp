/*
 * Works out a menu window's size, its start on each axis and the line under a screen cell. The
 * sizes and MenuLineAt must agree on the rows each frame style takes.
 */
#include "ui/menus/menu_layout.h"

#include "ui/frames/frame_styles.h"

namespace {
constexpr uint8_t kBlankBorderStyle = 0;
// The header bar's rows above the first line.
constexpr int kHeaderBarRows = 3;
}  // namespace

MenuWindowSize MenuSizeFor(uint8_t widest, uint8_t margin, bool leftMark, bool rightMark, uint8_t count,
                           uint8_t style) {
  MenuWindowSize size;
  // Widest 10, margin 2, both marks and a frame give 10 + 4 + 2 + 2 = 18 columns.
  size.width = widest + 2 * margin + (leftMark ? 1 : 0) + (rightMark ? 1 : 0) + (style != kBlankBorderStyle ? 2 : 0);
  if (style == kBlankBorderStyle)
    size.height = count;
  else if (style == kHeaderBarStyle)
    size.height = count + kHeaderBarRows + 1;
  else
    size.height = count + 2;
  return size;
}

int MenuWindowStart(uint8_t position, int size, int screenSize) {
  int start = position;
  if (position == 0)
    start = (screenSize - size) / 2;
  else if (position + size > screenSize)
    start = screenSize - size;
  // A size beyond the screen gives a start below 1, which is raised to 1.
  return start < 1 ? 1 : start;
}

int MenuLineAt(int left, int top, int right, int bottom, uint8_t style, int column, int row) {
  int firstColumn = left + 1, lastColumn = right - 1, firstRow = top + 1, lastRow = bottom - 1;
  if (style == kBlankBorderStyle) {
    firstColumn = left;
    lastColumn = right;
    firstRow = top;
    lastRow = bottom;
  } else if (style == kHeaderBarStyle) {
    // Five lines make a window 9 rows high: with top 1 they lie on rows 4 to 8.
    firstRow = top + kHeaderBarRows;
  }
  if (column < firstColumn || column > lastColumn || row < firstRow || row > lastRow) return 0;
  return row - firstRow + 1;
}
