#pragma once
// What a screen reader is told when the screen has changed: the words that came (a box, its
// message, the picks), and what is highlighted now (a menu's item, a dialog's button).
#include <string>
#include <vector>

#include "pc/seam/frame.h"

namespace web {

struct Cell {
  int column = 0;  // 0-based, as in the frame
  int row = 0;
};

// `before` is the screen last told (nothing at the start); `ignored` the cells the PC's mouse
// pointer inverts on either, whose look is no news. Empty when nothing worth telling changed.
std::string ScreenNews(const pc::Frame* before, const pc::Frame& after, const std::vector<Cell>& ignored);

}  // namespace web
