#pragma once
// The console layer's window as both run times keep it: the text attribute, the window's bounds
// (0-based, absolute), and how text is written into it: CR, LF, BS and BEL, wrapping at the right
// edge and scrolling the window up at its bottom. Each run time hands it its text memory as
// `cellAt(column, row)`, a cell's two bytes.
#include <cstdint>

namespace rt {

struct TextWindow {
  uint8_t attr = 0x07;
  int left = 0, top = 0, right = 79, bottom = 24;

  void Colour(uint8_t colour) {
    attr = static_cast<uint8_t>((colour & 0x0F) | (attr & 0x70) | (colour > 15 ? 0x80 : 0));
  }
  void Background(uint8_t colour) { attr = static_cast<uint8_t>(((colour << 4) & 0x70) | (attr & 0x8F)); }

  // The whole screen of `rows` rows.
  void Whole(int rows) {
    left = top = 0;
    right = 79;
    bottom = rows - 1;
  }
  // As Window(x1, y1, x2, y2) takes it, 1-based on a screen of `rows`; false, and unchanged, when
  // it does not fit.
  bool Set(int x1, int y1, int x2, int y2, int rows) {
    if (x1 < 1 || y1 < 1 || x1 > x2 || y1 > y2 || x2 > 80 || y2 > rows) return false;
    left = x1 - 1;
    top = y1 - 1;
    right = x2 - 1;
    bottom = y2 - 1;
    return true;
  }
  // (x, y), 1-based within the window, as an absolute 0-based cell; false outside the window.
  bool Place(int x, int y, int& column, int& row) const {
    column = left + x - 1;
    row = top + y - 1;
    return x >= 1 && y >= 1 && column <= right && row <= bottom;
  }

  template <class CellAt>
  void Clear(CellAt cellAt) const {
    for (int row = top; row <= bottom; ++row) Blank(row, cellAt);
  }

  template <class CellAt>
  void Scroll(CellAt cellAt) const {
    for (int row = top; row < bottom; ++row)
      for (int column = left; column <= right; ++column) {
        auto* to = cellAt(column, row);
        const auto* from = cellAt(column, row + 1);
        to[0] = from[0];
        to[1] = from[1];
      }
    Blank(bottom, cellAt);
  }

  // One character at (column, row), 0-based absolute, which it moves on; BEL calls `beep`.
  template <class CellAt, class Beep>
  void Put(uint8_t c, int& column, int& row, CellAt cellAt, Beep beep) const {
    // A cursor left outside the window (the window moved) writes from the window's corner.
    if (column < left || column > right || row < top || row > bottom) {
      column = left;
      row = top;
    }
    switch (c) {
      case '\r': column = left; break;
      case '\n': ++row; break;
      case '\b':
        if (column > left) --column;
        break;
      case 7: beep(); break;
      default: {
        auto* cell = cellAt(column, row);
        cell[0] = c;
        cell[1] = attr;
        if (++column > right) {
          column = left;
          ++row;
        }
      }
    }
    if (row > bottom) {
      Scroll(cellAt);
      row = bottom;
    }
  }

 private:
  template <class CellAt>
  void Blank(int row, CellAt cellAt) const {
    for (int column = left; column <= right; ++column) {
      auto* cell = cellAt(column, row);
      cell[0] = ' ';
      cell[1] = attr;
    }
  }
};

}  // namespace rt
