#pragma once
// The one loop the PC waits in: a delay, a key read, and a poll of the keyboard, the mouse or the
// tick count that finds nothing new all come here, and only here does the host block. Its rules:
// - A streak of polls without news, with the screen unchanged, lets the host block until input or
//   the next tick (pc/wait/idle_detector.h). Mouse status calls alone also come from drawing, so
//   their streak is longer and must leave the heap's blocks unchanged too.
// - A quiet loop that waits for input and reads the tick count is woken less often, up to 19 ticks
//   (pc/wait/clock_backoff.h): a timeout such a loop measures by the tick count can end up to
//   1.04 s late; a loop on the clock alone, delays and the tune keep exact time.
// - Delays and speaker changes keep an absolute timeline (pc/wait/delay_timeline.h); a wait for
//   anything else breaks it.
// - Mouse changes a host hands over at once reach the driver one at a time while the program
//   polls, each once the program has seen the one before (pc/mouse_hand_over.h). One the program
//   may see now is news enough: the loop hands it on instead of blocking.
// - The host is handed the display before it blocks; a quiet loop's wake hands it over only when
//   it changed, so that such wakes cost no frame.
// - After a wait time has passed: the polls before it say nothing about idling after it.
// - The program reads the tick count through rt::MemB/MemW/MemL, never a pointer, so that the
//   clock is brought up to date and this loop sees the read.
#include <cstdint>
#include <functional>
#include <optional>

#include "pc/bios_clock.h"
#include "pc/mouse_hand_over.h"
#include "pc/presentation.h"
#include "pc/seam/host.h"
#include "pc/seam/machine_port.h"
#include "pc/wait/clock_backoff.h"
#include "pc/wait/delay_timeline.h"
#include "pc/wait/idle_detector.h"

namespace pc {

class WaitLoop {
 public:
  // `port` is what the host hands input to while it blocks; `memoryHash` the program's memory,
  // which a streak of mouse polls alone must leave unchanged.
  WaitLoop(Host& host, MachinePort& port, Presentation& presentation, BiosClock& clock, MouseHandOver& mouse,
           std::function<uint64_t()> memoryHash);

  // A read that blocks until `ready` (a key in the buffer): the program waits for nothing else.
  void WaitFor(const std::function<bool()>& ready);
  // Waits on the delays' timeline.
  void Delay(uint32_t milliseconds);
  // A speaker change: the time to stamp it with, a point on the delays' timeline.
  int64_t SpeakerChange();

  // A poll by the program; `news` false means it found nothing new.
  void NotePoll(bool news, PollKind kind);
  // A read of the tick count by the program: news when the count moved since the last one.
  void NoteClockRead(uint32_t ticks);
  // Input arrived from the host.
  void NoteInput();
  // The PC waits now because the program polls without news.
  bool WaitingOnPolls() const { return pollWaiting_; }

 private:
  // Hands the display to the host and blocks until the deadline or input. `screenHash`, when
  // known, is the screen's hash as it stands.
  void WaitUntil(int64_t deadline, std::optional<uint64_t> screenHash = std::nullopt);

  Host& host_;
  MachinePort& port_;
  Presentation& presentation_;
  BiosClock& clock_;
  MouseHandOver& mouse_;
  IdleDetector idle_;
  ClockBackoff clockBackoff_;
  DelayTimeline timeline_;
  bool inDelay_ = false;
  bool pollWaiting_ = false;
  uint32_t lastTickSeen_ = 0xFFFFFFFF;
};

}  // namespace pc
