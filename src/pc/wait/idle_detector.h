#pragma once
// Tells when the program is polling without news, so that the host may block until input
// or the next tick instead of spinning. Keyboard and clock polls come in waiting loops; mouse
// status calls also come from drawing (the writer asks where the pointer is), so a streak of
// mouse polls alone must be much longer, and a screen that changed meanwhile means work, not
// waiting. Drawing off the screen changes only the program's memory, so a streak of mouse polls
// alone must also leave that as it was.
#include <cstdint>
#include <functional>
#include <utility>

namespace pc {

enum class PollKind { kKeyboard, kMouse, kClock };

class IdleDetector {
 public:
  // A pass of a key-and-mouse wait makes about ten calls; a few passes without news mean waiting.
  static constexpr int kPolls = 32;
  static constexpr int kMousePolls = 256;

  // `screenHash` and `memoryHash` (the program's memory, asked only in streaks of mouse polls
  // alone) are what the streak must leave unchanged.
  IdleDetector(std::function<uint64_t()> screenHash, std::function<uint64_t()> memoryHash)
      : screenHash_(std::move(screenHash)), memoryHash_(std::move(memoryHash)) {}

  // A poll found nothing new. True when the program should now wait.
  bool EmptyPoll(PollKind kind);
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
  // The screen's hash as the streak that says to wait found it.
  uint64_t Screen() const { return screenAtStart_; }

 private:
  // A new streak from this poll, with the screen as it is now; answers false (no wait yet).
  bool StartOver(uint64_t screen);

  std::function<uint64_t()> screenHash_, memoryHash_;
  int polls_ = 0;
  bool waitingKind_ = false;  // a keyboard or clock poll is in the streak
  bool clockSeen_ = false;
  bool inputSeen_ = false;
  uint64_t screenAtStart_ = 0;
  bool memoryTaken_ = false;  // a streak of mouse polls alone has noted the memory
  uint64_t memoryAtStart_ = 0;
};

}  // namespace pc
