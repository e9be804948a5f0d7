#pragma once
// The mouse as the layer sees it: found at start-up, shown and hidden, polled for its cell.
#include <cstdint>

class TMouseInput {
 public:
  // Finds the driver: vector 33h empty or pointing at an IRET means there is none.
  void Init();

  bool Present() const { return present_; }
  uint8_t Buttons() const { return buttons_; }
  bool Visible() const { return visible_; }
  void Show();
  void Hide();
  void Status(bool& left, bool& middle, bool& right, uint8_t& column, uint8_t& row) const;
  void Position(uint8_t& column, uint8_t& row) const;
  bool Within(uint8_t x1, uint8_t y1, uint8_t x2, uint8_t y2) const;

 private:
  bool present_ = false;
  uint8_t buttons_ = 0;
  uint16_t interrupt_ = 0;
  bool visible_ = false;
};

extern TMouseInput MouseInput;
