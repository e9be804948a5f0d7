#include "pc/wait/idle_detector.h"

namespace pc {

bool IdleDetector::StartOver(uint64_t screen) {
  Reset();
  screenAtStart_ = screen;
  polls_ = 1;
  return false;
}

bool IdleDetector::EmptyPoll(PollKind kind) {
  if (polls_ == 0) screenAtStart_ = screenHash_();
  ++polls_;
  waitingKind_ = waitingKind_ || kind != PollKind::kMouse;
  clockSeen_ = clockSeen_ || kind == PollKind::kClock;
  inputSeen_ = inputSeen_ || kind != PollKind::kClock;
  if (polls_ < (waitingKind_ ? kPolls : kMousePolls)) return false;
  const uint64_t now = screenHash_();
  if (now != screenAtStart_) return StartOver(now);  // the program drew meanwhile: it is busy
  if (waitingKind_) return true;
  // Mouse polls alone: a second stretch as long, over which the memory must not change either.
  if (!memoryTaken_) {
    memoryTaken_ = true;
    memoryAtStart_ = memoryHash_();
    polls_ = 1;
    return false;
  }
  if (memoryHash_() != memoryAtStart_) return StartOver(now);
  return true;
}

}  // namespace pc
