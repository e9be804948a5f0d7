#include "pc/wait/wait_loop.h"

#include <utility>

namespace pc {

WaitLoop::WaitLoop(Host& host, MachinePort& port, Presentation& presentation, BiosClock& clock, MouseHandOver& mouse,
                   std::function<uint64_t()> memoryHash)
    : host_(host),
      port_(port),
      presentation_(presentation),
      clock_(clock),
      mouse_(mouse),
      idle_([this] { return presentation_.ScreenHash(); }, std::move(memoryHash)) {}

void WaitLoop::WaitUntil(int64_t deadline, std::optional<uint64_t> screenHash) {
  if (!inDelay_) timeline_.Break();  // waiting for anything else breaks the delays' timeline
  // A mouse change the program has yet to see is news enough: no need to wait for more.
  if (!mouse_.HandOnPending(pollWaiting_)) {
    if (screenHash)
      presentation_.PresentIfChanged(*screenHash);
    else
      presentation_.Present();
    host_.Wait(port_, deadline);
  }
  // Time has passed: polls before the wait say nothing about idling after it.
  idle_.Reset();
}

void WaitLoop::WaitFor(const std::function<bool()>& ready) {
  clockBackoff_.Activity();
  while (!ready()) WaitUntil(kForever);
}

void WaitLoop::Delay(uint32_t milliseconds) {
  clockBackoff_.Activity();
  const int64_t deadline = timeline_.Meant(host_.Now()) + static_cast<int64_t>(milliseconds) * 1000;
  inDelay_ = true;
  while (host_.Now() < deadline) WaitUntil(deadline);
  inDelay_ = false;
  timeline_.EndAt(deadline);
}

int64_t WaitLoop::SpeakerChange() {
  clockBackoff_.Activity();
  return timeline_.Mark(host_.Now());
}

void WaitLoop::NotePoll(bool news, PollKind kind) {
  if (news) {
    idle_.Reset();
    return;
  }
  if (!idle_.EmptyPoll(kind)) return;
  pollWaiting_ = true;
  if (idle_.ClockSeen()) {
    // A loop on the clock alone waits for a time: it is woken at every tick.
    const int ticks = idle_.InputSeen() ? clockBackoff_.TicksToWait(idle_.Screen()) : 1;
    WaitUntil(clock_.TickTimeAfter(ticks), idle_.Screen());
  } else {
    clockBackoff_.Activity();  // a wait for input alone
    WaitUntil(kForever, idle_.Screen());
  }
  pollWaiting_ = false;
}

void WaitLoop::NoteClockRead(uint32_t ticks) {
  NotePoll(ticks != lastTickSeen_, PollKind::kClock);
  lastTickSeen_ = ticks;
}

void WaitLoop::NoteInput() {
  idle_.Reset();
  clockBackoff_.Activity();
}

}  // namespace pc
