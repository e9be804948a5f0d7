/*
 * Answers int 16h from the key buffer, where function 00h takes a key out and 01h only looks at
 * it, reporting an empty look to the wait loop as a poll without news.
 */
#include "pc/ints/keyboard_service.h"

namespace pc {

void KeyboardService::Call(rt::Regs& r) {
  switch (r.ah()) {
    case 0x00:
      waits_.WaitFor([this] { return !buffer_.Empty(); });
      r.ax = Take().code;
      break;
    case 0x01:
      if (buffer_.Empty()) {
        r.set_zf(true);
        waits_.NotePoll(false, PollKind::kKeyboard);
      } else {
        r.set_zf(false);
        r.ax = buffer_.Front().code;
      }
      break;
    case 0x02: r.set_al(memory_.Byte(bda::kSegment, bda::kShiftFlags)); break;
    default: break;
  }
}

BiosKey KeyboardService::Take() {
  const BiosKey key = buffer_.Pop();
  // Once the host keeps the flags live, a key's older copy must not overwrite them.
  if (!liveShiftFlags_) memory_.SetByte(bda::kSegment, bda::kShiftFlags, key.shiftFlags);
  return key;
}

bool KeyboardService::SetShiftFlags(uint8_t flags) {
  liveShiftFlags_ = true;
  const bool changed = memory_.Byte(bda::kSegment, bda::kShiftFlags) != flags;
  memory_.SetByte(bda::kSegment, bda::kShiftFlags, flags);
  return changed;
}

}  // namespace pc
