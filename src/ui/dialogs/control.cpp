/*
 * Holds the shared cancel flag, brings hotkeys to one case, and gives controls defaults that claim
 * no event, refuse the focus and let it go.
 */
#include "ui/dialogs/control.h"

#include "ui/input/letter_case.h"

bool DialogCancelPending = false;

uint16_t HotkeyOf(uint16_t key) {
  if (!LetterCase.IsLower(key)) return key;
  // Going through uint8_t keeps a letter above 127 from being sign-extended into a different key.
  return static_cast<uint8_t>(LetterCase.Upper(static_cast<char>(key)));
}

// A control that does nothing: the kinds of control override what they need.
bool Control::HitTest(uint8_t, uint8_t) { return false; }
bool Control::CanFocus() { return false; }
bool Control::HotkeyMatch(uint16_t) { return false; }
void Control::DrawLabel(DrawState) {}
void Control::Draw(DrawState) {}
uint8_t Control::Enter(uint16_t, uint8_t, uint8_t) { return kCodeNone; }
uint8_t Control::HandleKey(uint16_t, uint8_t, uint8_t) { return kCodeNone; }
bool Control::Leave() { return true; }
