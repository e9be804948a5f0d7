#pragma once
// Mouse changes the program has not had the chance to see yet. A host may hand over a press and
// its release in one go (both reports in one read of a slow link); the driver takes them one at
// a time, so that a status call sees the button down before it sees it up again.
#include <cstddef>
#include <cstdint>
#include <deque>

namespace pc {

class PendingMouse {
 public:
  // Enough for a burst of clicks and drags; past it the oldest change is taken at once.
  static constexpr size_t kMost = 64;

  struct Change {
    int x = 0, y = 0;
    uint8_t buttons = 0;
  };

  bool Empty() const { return changes_.empty(); }
  size_t Size() const { return changes_.size(); }
  // `buttons` are those of the change before this one (what a move keeps).
  void Move(int x, int y, uint8_t buttons);
  // At the latest place queued, or at `x`, `y` with none.
  void Buttons(int x, int y, uint8_t mask);
  // The buttons as they stand after every change queued, or `current` with none.
  uint8_t LastButtons(uint8_t current) const { return changes_.empty() ? current : changes_.back().buttons; }
  Change Take();

 private:
  std::deque<Change> changes_;
  bool lastIsMove_ = false;
};

}  // namespace pc
