#pragma once
// One whole run of the program on the headless PC, by the keyboard, and a frame of each screen.
#include <string>
#include <vector>

#include "pc/frame.h"

namespace screenshot {

struct Shot {
  std::string name;  // the picture's file name without ".png"
  pc::Frame frame;
};

// In the order the screens come; throws std::runtime_error when a screen never showed.
std::vector<Shot> TakeShots();

}  // namespace screenshot
