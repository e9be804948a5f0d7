#include "ui/dialogs/key_control.h"

namespace {
// Off every window, so that no click can land on it.
constexpr uint8_t kNowhere = 128;
}  // namespace

KeyControl::KeyControl(uint16_t key, uint8_t code)
    : Control(kNowhere, kNowhere, kNowhere, kNowhere, false), code_(code) {
  SetHotkey(key);
}

bool KeyControl::HotkeyMatch(uint16_t key) {
  if (key != hotkey_) return false;
  DialogCancelPending = code_ == CodeCancel;
  return true;
}

uint8_t KeyControl::Enter(uint16_t, uint8_t, uint8_t) { return code_; }
