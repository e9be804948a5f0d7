#pragma once
// Tells when the program is polling without news, so that the host may block until input
// or the next tick instead of spinning. Keyboard and clock polls come in waiting loops; mouse
// status calls also come from drawing (the writer asks where the pointer is), so a streak of
// mouse polls alone must be much longer, and a screen that changed meanwhile means work, not
// waiting. Drawing off the screen changes only the program's memory, so a streak of mouse polls
// alone must also leave that as it was.
#include <cstdint>
#include <functional>

namespace pc {

enum class PollKind { kKeyboard, kMouse, kClock };

class IdleDetector {
 public:
  // A pass of a key-and-mouse wait makes about ten calls; a few passes without news mean waiting.
  static constexpr int kPolls = 32;
  static constexpr int kMousePolls = 256;

  // A poll found nothing new. True when the program should now wait. `memoryHash` is asked
  // only in streaks of mouse polls alone.
  bool EmptyPoll(PollKind kind, const std::function<uint64_t()>& screenHash,
                 const std::function<uint64_t()>& memoryHash);
  // Input arrived or time passed: start over.
  void Reset() {
    polls_ = 0;
    memoryTaken_ = false;
    waitingKind_ = false;
    clockSeen_ = false;
    inputSeen_ = false;
  }
  // The streak read the clock, so the wait should end at the next tick.
  bool ClockSeen() const { return clockSeen_; }
  // The streak also asked for input: a loop waiting for input, not for a time.
  bool InputSeen() const { return inputSeen_; }

 private:
  int polls_ = 0;
  bool waitingKind_ = false;  // a keyboard or clock poll is in the streak
  bool clockSeen_ = false;
  bool inputSeen_ = false;
  uint64_t screenAtStart_ = 0;
  bool memoryTaken_ = false;  // a streak of mouse polls alone has noted the memory
  uint64_t memoryAtStart_ = 0;
};

}  // namespace pc
