/*
 * Resizes a square of a picture by area averaging. Shares works out the weights for one side once,
 * and Icon uses that table for both rows and columns, since source and result are both square.
 * MaskableIcon calls Icon for a smaller middle and frames it in one flat colour.
 */
#include "icon.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

namespace screenshot {
namespace {

struct Share {
  int from;  // a dot of the square, counted from its edge
  double weight;
};

// For each of `to` dots along one side, the square's dots under it and how much of each.
std::vector<std::vector<Share>> Shares(int from, int to) {
  std::vector<std::vector<Share>> shares(static_cast<size_t>(to));
  // Source dots per result dot, below 1 when enlarging. From 3 to 2 it is 1.5: the first dot takes
  // 2/3 of dot 0 and 1/3 of dot 1, so the weights add up to 1.
  const double step = static_cast<double>(from) / to;
  for (int i = 0; i < to; ++i) {
    const double begin = i * step, end = (i + 1) * step;
    for (int d = static_cast<int>(begin); d < from && d < end; ++d) {
      const double covered = std::min(end, d + 1.0) - std::max(begin, static_cast<double>(d));
      if (covered > 0) shares[static_cast<size_t>(i)].push_back({d, covered / step});
    }
  }
  return shares;
}

// Rounds before clamping, so a sum that floating-point error puts just outside 0..255 cannot wrap
// in the cast.
uint8_t Channel(double value) { return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L)); }

}  // namespace

host::Image Icon(const host::Image& picture, Square square, int side) {
  if (side <= 0 || square.side <= 0 || square.left < 0 || square.top < 0 || square.left + square.side > picture.width ||
      square.top + square.side > picture.height)
    throw std::runtime_error("the icon's square is not inside the picture");
  const auto shares = Shares(square.side, side);
  host::Image icon(side, side);
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      double r = 0, g = 0, b = 0;
      for (const Share& row : shares[static_cast<size_t>(y)]) {
        for (const Share& column : shares[static_cast<size_t>(x)]) {
          const host::Rgb dot = picture.At(square.left + column.from, square.top + row.from);
          const double weight = row.weight * column.weight;
          r += dot.r * weight;
          g += dot.g * weight;
          b += dot.b * weight;
        }
      }
      icon.Set(x, y, {Channel(r), Channel(g), Channel(b)});
    }
  }
  return icon;
}

host::Image MaskableIcon(const host::Image& picture, Square square, int side) {
  // Integer division rounds down: side 48 gives inner 33 and margin 7, leaving 8 dots at the right
  // and bottom.
  const int inner = side * 7 / 10, margin = (side - inner) / 2;
  const host::Image middle = Icon(picture, square, inner);
  // Read after Icon has checked that the square lies inside the picture.
  const host::Rgb panel = picture.At(square.left, square.top);
  host::Image icon(side, side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) {
      const bool inside = x >= margin && x < margin + inner && y >= margin && y < margin + inner;
      icon.Set(x, y, inside ? middle.At(x - margin, y - margin) : panel);
    }
  return icon;
}

}  // namespace screenshot
