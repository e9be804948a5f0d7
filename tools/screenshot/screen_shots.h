#pragma once
// One whole run of the program on the headless PC, by the keyboard, and a frame of each screen.
#include <cstdint>
#include <string>
#include <vector>

#include "pc/seam/config.h"
#include "pc/seam/frame.h"

namespace screenshot {

struct Shot {
  std::string name;  // the picture's file name without ".png"
  pc::Frame frame;
  // The screen's other looks at the same brightness: the shot itself may be taken after the key
  // that ends the screen has pressed a button in, which a screen waiting for a key never shows.
  std::vector<pc::Frame> alike;
};

// In the order the screens come, on a PC whose clock starts at `timeOfDayMs` (the picks come from
// it); throws std::runtime_error when a screen never showed.
std::vector<Shot> TakeShots(uint32_t timeOfDayMs = pc::MachineConfig{}.timeOfDayMs);

}  // namespace screenshot
