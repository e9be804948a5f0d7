#pragma once
// A program that waits for input and reads the tick count in the same loop is woken at every
// tick, in case it acts on the time. When a wake shows that the program did nothing since the last
// one (no input came; it drew, sounded and waited for nothing else), it is woken less often: 1, 2,
// 4, 8, 16, then 19 ticks, about a second. The tick count stays true at every read; the cost is
// that a timeout such a loop measures by the tick count can end up to kMostTicks ticks (1.04 s)
// late. A loop on the clock alone waits for a time and is woken at every tick; delays, key reads
// and the tune have deadlines of their own and keep their exact timeline.
#include <cstdint>

namespace pc {

class ClockBackoff {
 public:
  static constexpr int kMostTicks = 19;

  // At a wait of a clock-polling loop, with the screen as it is now: the ticks to sleep.
  int TicksToWait(uint64_t screen);
  // Input came, or the program did something other than poll.
  void Activity() { active_ = true; }

 private:
  int ticks_ = 1;
  bool active_ = true;
  uint64_t screen_ = 0;
};

}  // namespace pc
