#include "host/vga/frame_raster.h"

#include <algorithm>

namespace host {
namespace {

// Where the monochrome adapter's underline (attribute 01h and its kin) is drawn.
constexpr int kUnderlineLine = kCellHeight - 2;

// The dots of one scan line of a cell, bit 8 the leftmost of nine.
unsigned Dots(const Cp437Font& font, uint8_t code, bool underline, int line) {
  if (underline && line == kUnderlineLine) return 0x1FF;
  const unsigned eight = font[code][static_cast<size_t>(line)];
  const unsigned ninth = RepeatsEighthColumn(code) ? eight & 1u : 0u;
  return eight << 1 | ninth;
}

void DrawCell(Image& image, const pc::Frame& frame, const Cp437Font& font, int column, int row, bool blinkOn) {
  const host::CellLook look = LookOfAttribute(frame, frame.Attr(column, row));
  const uint8_t code = frame.Char(column, row);
  const bool hidden = look.blink && !blinkOn;  // the blink's off half shows the background only
  for (int line = 0; line < kCellHeight; ++line) {
    const unsigned dots = hidden ? 0u : Dots(font, code, look.underline, line);
    for (int x = 0; x < kCellWidth; ++x) {
      const bool lit = (dots >> (kCellWidth - 1 - x)) & 1u;
      image.Set(column * kCellWidth + x, row * kCellHeight + line, lit ? look.foreground : look.background);
    }
  }
}

// The VGA draws the cursor's scan lines across the whole cell in the cell's foreground colour;
// a start line below the end line shows none.
void DrawCursor(Image& image, const pc::Frame& frame) {
  const pc::CursorState& cursor = frame.cursor;
  if (cursor.hidden || cursor.column >= frame.columns || cursor.row >= frame.rows) return;
  const int last = std::min<int>(cursor.end, kCellHeight - 1);
  const Rgb colour = LookOfAttribute(frame, frame.Attr(cursor.column, cursor.row)).foreground;
  const int left = cursor.column * kCellWidth, top = cursor.row * kCellHeight;
  for (int line = cursor.start; line <= last; ++line)
    for (int x = 0; x < kCellWidth; ++x) image.Set(left + x, top + line, colour);
}

}  // namespace

Image RasterFrame(const pc::Frame& frame, const Cp437Font& font, BlinkPhase phase) {
  Image image(frame.columns * kCellWidth, frame.rows * kCellHeight);
  for (int row = 0; row < frame.rows; ++row)
    for (int column = 0; column < frame.columns; ++column) DrawCell(image, frame, font, column, row, phase.text);
  if (phase.cursor) DrawCursor(image, frame);
  return image;
}

}  // namespace host
