#include "pc/pending_mouse.h"

namespace pc {

void PendingMouse::Move(int x, int y, uint8_t buttons) {
  // Only the latest place between two button changes matters.
  if (lastIsMove_ && !changes_.empty()) {
    changes_.back().x = x;
    changes_.back().y = y;
    return;
  }
  changes_.push_back({x, y, buttons});
  lastIsMove_ = true;
}

void PendingMouse::Buttons(int x, int y, uint8_t mask) {
  lastIsMove_ = false;
  if (!changes_.empty()) {
    // A move then a change of buttons is one change at the new place.
    if (changes_.back().buttons == mask) return;
    x = changes_.back().x;
    y = changes_.back().y;
  }
  changes_.push_back({x, y, mask});
}

PendingMouse::Change PendingMouse::Take() {
  const Change change = changes_.front();
  changes_.pop_front();
  if (changes_.empty()) lastIsMove_ = false;
  return change;
}

}  // namespace pc
