/*
 * Doubles the sleep while waits stay quiet; activity or a changed screen resets it to one tick.
 */
#include "pc/wait/clock_backoff.h"

#include <algorithm>

namespace pc {

int ClockBackoff::TicksToWait(uint64_t screen) {
  const bool quiet = !active_ && screen == screen_;
  ticks_ = quiet ? std::min(ticks_ * 2, kMostTicks) : 1;
  active_ = false;
  screen_ = screen;
  return ticks_;
}

}  // namespace pc
