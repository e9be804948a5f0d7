#pragma once
// The program's icon: the logo's first letter on its green panel, cut from the title screen as a
// VGA shows it, and sized by averaging, so that it is the program's own picture at every size.
#include "host/vga/image.h"

namespace screenshot {

// A square of a picture, in dots.
struct Square {
  int left = 0;
  int top = 0;
  int side = 0;
};

// On the title screen: the panel's full width around the letter (its edge to the next letter),
// five dots above and below it.
constexpr Square kIconSquare = {18, 75, 90};

// The square of `picture`, `side` dots a side: each dot the average of the picture's dots under
// it, weighted by how much of each it covers.
host::Image Icon(const host::Image& picture, Square square, int side);

// The same as an icon a launcher may cut to any shape (a circle, a rounded square): the square
// at seven tenths of `side` in its middle, on its own panel's colour to the edges, so that the
// letter stays within the central circle (four fifths across) every shape keeps.
host::Image MaskableIcon(const host::Image& picture, Square square, int side);

}  // namespace screenshot
