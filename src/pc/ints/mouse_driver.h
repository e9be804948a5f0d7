#pragma once
// The mouse driver: position in virtual pixels, buttons, press and release counters,
// the hide counter, and the text pointer drawn into video memory.
#include <array>
#include <cstdint>

#include "rt/regs.h"

namespace pc {

using rt::Regs;

class Memory;

class MouseDriver {
 public:
  struct Place {
    uint16_t segment = 0xB800;
    int columns = 80;
    int rows = 25;
  };

  MouseDriver(Memory& memory, int buttons) : memory_(memory), buttons_(buttons) {}

  int Buttons() const { return buttons_; }
  // int 33h; answers true when the call told something new (for the PC's idle detection).
  bool Call(Regs& r, const Place& place);

  // Host side: the hardware moved or a button changed.
  void MoveTo(int x, int y, const Place& place);
  void SetButtons(uint8_t mask, const Place& place);

  int X() const { return x_; }
  int Y() const { return y_; }
  uint8_t Down() const { return down_; }
  bool PointerDrawn() const { return drawn_; }
  // The latest button change has been reported by a status or counter call.
  bool ButtonsSeen() const { return buttonsSeen_; }
  int HideCounter() const { return hideCounter_; }

 private:
  void Reset(const Place& place);
  bool Status(Regs& r);       // function 3
  bool ButtonCount(Regs& r);  // functions 5 and 6
  void Draw(const Place& place);
  void Erase();
  void Clamp(const Place& place);

  Memory& memory_;
  int buttons_;
  int x_ = 0, y_ = 0;
  uint8_t down_ = 0;
  bool buttonsSeen_ = true;
  std::array<uint16_t, 3> presses_{}, releases_{};
  std::array<uint16_t, 3> pressX_{}, pressY_{}, releaseX_{}, releaseY_{};
  int hideCounter_ = -1;
  bool drawn_ = false;
  uint32_t drawnAt_ = 0;  // linear address of the cell under the pointer
  uint16_t savedCell_ = 0;
  // What the latest status call reported, to tell news from an unchanged poll.
  int reportedX_ = -1, reportedY_ = -1, reportedDown_ = -1;
};

}  // namespace pc
