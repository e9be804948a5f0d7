#include "ui/input/key_input.h"

#include "rt/bios_data.h"
#include "rt/console.h"
#include "rt/runtime.h"
#include "ui/input/mouse_input.h"

TKeyInput KeyInput;

namespace {

// Between repeats of a held button (ms).
constexpr uint32_t kRepeatWait = 20;
// 18.2 ticks a second, as a whole ratio: ticks x 10000 / 182 is milliseconds.
constexpr int64_t kTicksPerTenSeconds = 182;

// The keypad block shifts by the modifier held when it is read.
constexpr uint16_t kKeypadFirst = KeyHome, kKeypadLast = KeyDel;
constexpr uint16_t kAltOffset = 80, kShiftOffset = 100, kCtrlOffset = 120;

// The tick count when the latest mouse event was seen; 0 makes a run's first press a fresh one.
uint32_t previousMouseTick = 0;

// Driver function 5 (presses) or 6 (releases) for one button: the count since the last call.
uint8_t ButtonCount(uint16_t function, uint16_t button) {
  rt::Regs r;
  r.ax = function;
  r.bx = button;
  rt::Intr(rt::kMouseInterrupt, r);
  return r.bl();
}

void ClearMouseCounters() {
  for (uint16_t function : {uint16_t{5}, uint16_t{6}})
    for (uint16_t button = 0; button < 3; ++button) ButtonCount(function, button);
}

}  // namespace

void TKeyInput::Init() {
  mouseInUse_ = MouseInput.Present();
  buttons_ = MouseInput.Buttons();
  lastKey_ = 0;
  lastColumn_ = lastRow_ = 1;
  previousMouseTick = 0;
}

// Releases counted after the wait: which buttons were clicked, and whether one was clicked twice.
uint16_t TKeyInput::ClickCode() const {
  const uint8_t r0 = ButtonCount(6, 0), r1 = ButtonCount(6, 1);
  const uint8_t r2 = buttons_ > 2 ? ButtonCount(6, 2) : 0;
  static constexpr uint16_t kByMask[8] = {0,           MouseLeft,       MouseRight,       MouseLeftRight,
                                          MouseMiddle, MouseLeftMiddle, MouseRightMiddle, MouseAllButtons};
  const int mask = (r0 > 0 ? 1 : 0) + (r1 > 0 ? 2 : 0) + (r2 > 0 ? 4 : 0);
  if (r0 > 1) return MouseLeftDouble;
  if (r1 > 1) return MouseRightDouble;
  if (r2 > 1) return MouseMiddleDouble;
  return kByMask[mask];
}

uint16_t TKeyInput::MouseEvent(bool left, bool right, uint32_t tick) {
  uint16_t code = 0;
  // Signed: across the count's reset at midnight the time comes out negative, a repeat.
  // Compared as ticks x 10000 > ms x 182, in 64 bits: exact, with no division.
  const int64_t ticksSincePrevious = static_cast<int32_t>(tick - previousMouseTick);
  if (ticksSincePrevious * 10'000 > int64_t{DoubleClickWait + 200} * kTicksPerTenSeconds) {
    rt::Delay(DoubleClickWait);
    code = ClickCode();
  } else {
    rt::Delay(kRepeatWait);
  }
  previousMouseTick = tick;
  if (code == 0) code = left ? MouseLeft : right ? MouseRight : MouseMiddle;
  return code;
}

uint16_t TKeyInput::ReadKeyboard() {
  const uint8_t c = rt::ReadKey();
  if (c != 0) return c;
  auto code = static_cast<uint16_t>(256 + rt::ReadKey());
  if (code >= kKeypadFirst && code <= kKeypadLast) {
    const uint8_t flags = rt::MemB(rt::bda::kSegment, rt::bda::kShiftFlags);
    if (flags & rt::shift::kAlt)
      code = static_cast<uint16_t>(code + kAltOffset);
    else if (flags & (rt::shift::kRightShift | rt::shift::kLeftShift))
      code = static_cast<uint16_t>(code + kShiftOffset);
    else if (flags & rt::shift::kCtrl)
      code = static_cast<uint16_t>(code + kCtrlOffset);
  }
  return code;
}

uint16_t TKeyInput::GetKey() {
  bool event = false;
  uint16_t code = 0;
  uint8_t column = 1, row = 1;
  do {
    if (mouseInUse_) {
      const uint32_t tick = rt::MemL(rt::bda::kSegment, rt::bda::kTickCount);
      bool left = false, middle = false, right = false;
      MouseInput.Status(left, middle, right, column, row);
      if (left || middle || right) {
        event = true;
        code = MouseEvent(left, right, tick);
      }
      // Every pass, so that clicks made while nobody waited are not taken for new ones.
      ClearMouseCounters();
    }
  } while (!rt::KeyPressed() && !event);
  if (!event) code = ReadKeyboard();
  lastKey_ = code;
  lastColumn_ = column;
  lastRow_ = row;
  return code;
}
