#pragma once
// Hides the mouse pointer for the life of a scope when it is visible, and shows it again after,
// so that a write or a copy never meets the driver's inverted cell.
class PointerOutOfTheWay {
 public:
  explicit PointerOutOfTheWay(bool needed = true);
  ~PointerOutOfTheWay();
  PointerOutOfTheWay(const PointerOutOfTheWay&) = delete;
  PointerOutOfTheWay& operator=(const PointerOutOfTheWay&) = delete;

 private:
  bool hidden_ = false;
};
