#pragma once
// An invisible control that answers one key with its code, wherever the focus is.
#include <cstdint>

#include "ui/dialogs/control.h"

class KeyControl : public Control {
 public:
  // The key is kept as the control's hotkey.
  KeyControl(uint16_t key, uint8_t code);

  bool HotkeyMatch(uint16_t key) override;
  uint8_t Enter(uint16_t key, uint8_t column, uint8_t row) override;

 private:
  uint8_t code_;
};
