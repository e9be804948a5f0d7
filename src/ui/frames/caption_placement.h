#pragma once
// Where a box's caption goes, read from the placement marks that may open it.
#include <string_view>

enum class CaptionAlign { kLeft, kCentre, kRight };
enum class CaptionLine { kTop, kBar, kBottom };

struct CaptionPlacement {
  CaptionAlign align = CaptionAlign::kCentre;
  CaptionLine line = CaptionLine::kTop;
  std::string_view text;  // the caption without its marks; empty draws nothing
};

// Up to two marks, in either order: '<' '+' '>' and '^' '|' '_'. The bar needs a box of at
// least three rows; a smaller box puts a bar caption on the top line.
CaptionPlacement ReadPlacement(std::string_view caption, bool roomForBar);
