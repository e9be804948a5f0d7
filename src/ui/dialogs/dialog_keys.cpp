/*
 * Offers the dialog's accept, cancel and focus keys as a control: HotkeyMatch claims them and
 * Enter turns each into its result code.
 */
#include "ui/dialogs/dialog_keys.h"

#include "ui/input/key_input.h"

namespace {
constexpr uint8_t kNowhere = 128;
}  // namespace

// Inactive, so focus moves pass over it and the current control stays current when one of its keys
// is chosen.
DialogKeys::DialogKeys()
    : Control(kNowhere, kNowhere, kNowhere, kNowhere, false),
      doneKey_(KeyF10),
      nextKey_(KeyTab),
      previousKey_(KeyShiftTab),
      cancelKey_(KeyEsc) {}

bool DialogKeys::HotkeyMatch(uint16_t key) {
  if (key == cancelKey_) {
    DialogCancelPending = true;
    return true;
  }
  return key == doneKey_ || key == nextKey_ || key == previousKey_;
}

uint8_t DialogKeys::Enter(uint16_t key, uint8_t, uint8_t) {
  if (key == doneKey_) return CodeDone;
  if (key == nextKey_) return CodeNext;
  if (key == previousKey_) return CodePrevious;
  if (key == cancelKey_) return CodeCancel;
  return kCodeNone;
}
