#pragma once
// The PC's keyboard as the BIOS sees it, fed with the desktop's key presses and releases by
// position (a US layout): the shift flags at 0040:0017 and the keys for the BIOS buffer.
#include "host/vga/key_position.h"

#include <cstdint>
#include <optional>

#include "pc/seam/frame.h"

namespace host {

// Caps Lock, Num Lock or Scroll Lock, which a press toggles.
bool IsLockKey(KeyPosition key);

class DesktopKeyboard {
 public:
  // The lock states as the desktop has them (at start, and when the window gains focus).
  void SetLocks(bool capsLock, bool numLock, bool scrollLock);
  // A key went down; `repeat` when it is the desktop's auto-repeat. The key for the BIOS
  // buffer, if it gives one (Ctrl+Break gives code 0000h).
  std::optional<pc::BiosKey> Press(KeyPosition key, bool repeat);
  // A key went up; letting go of Alt after Alt and keypad digits gives the character typed.
  std::optional<pc::BiosKey> Release(KeyPosition key);
  // The window lost focus: every held key counts as let go, giving nothing.
  void ReleaseAll();
  uint8_t ShiftFlags() const;  // the byte at 0040:0017 as it stands

 private:
  // Records a Shift, Ctrl or Alt going down or up; false for any other key.
  bool Hold(KeyPosition key, bool down);
  bool AltHeld() const { return leftAlt_ || rightAlt_; }

  bool leftShift_ = false;
  bool rightShift_ = false;
  bool leftCtrl_ = false;
  bool rightCtrl_ = false;
  bool leftAlt_ = false;
  bool rightAlt_ = false;
  uint8_t toggles_ = 0;  // bits 4-7 of the flag byte: the locks and Insert
  // Alt and keypad digits: the value so far, once a digit has been typed.
  std::optional<uint8_t> altEntry_;
};

}  // namespace host
