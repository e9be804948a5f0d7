#pragma once
// An invisible control for the keys every dialog knows: F10 accepts, Tab and Shift+Tab move the
// focus, Esc cancels.
#include <cstdint>

#include "ui/dialogs/control.h"

class DialogKeys : public Control {
 public:
  DialogKeys();

  bool HotkeyMatch(uint16_t key) override;
  uint8_t Enter(uint16_t key, uint8_t column, uint8_t row) override;

 private:
  uint16_t doneKey_, nextKey_, previousKey_, cancelKey_;
};
