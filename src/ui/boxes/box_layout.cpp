#include "ui/boxes/box_layout.h"

#include <algorithm>

#include "ui/frames/frame_styles.h"

namespace {

constexpr int kClampedWidth = 76;

int FrameColumns(uint8_t style) { return style == 0 ? 0 : 2; }

int FrameRows(uint8_t style) {
  if (style == 0) return 0;
  return style == kHeaderBarStyle ? 3 : 2;
}

}  // namespace

BoxFrame LayoutBox(const BoxShape& shape, uint8_t columns, uint8_t rows) {
  int width = shape.width;
  if (width < shape.minimumWidth)
    width = shape.minimumWidth;
  else if (width > 80)
    width = kClampedWidth;
  // Only the frame may take the box past the screen's side; the same clamp keeps it on.
  if (width + FrameColumns(shape.frameStyle) > columns) width = kClampedWidth;
  const int outer = width + FrameColumns(shape.frameStyle);
  const int height = shape.lineCount + FrameRows(shape.frameStyle) + shape.extraRows + 1;

  // A box as wide or as tall as the screen would start at 0: it starts at 1.
  const int left = std::max((columns - outer) / 2, 1);
  const int top = std::max((rows - height) / 2, 1);
  BoxFrame frame;
  frame.left = static_cast<uint8_t>(left);
  frame.right = static_cast<uint8_t>(std::min(left + outer - 1, 255));
  frame.top = static_cast<uint8_t>(top);
  frame.bottom = static_cast<uint8_t>(std::min(top + height - 1, static_cast<int>(rows)));
  frame.outerWidth = static_cast<uint8_t>(outer);
  return frame;
}
