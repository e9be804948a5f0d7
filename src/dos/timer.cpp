#include "dos/timer.h"

#include "dos/idle.h"
#include "dos/machine.h"
#include "rt/bios_data.h"
#include "rt/runtime.h"

namespace dos {

namespace {

constexpr int kPitControl = 0x43, kPitChannel0 = 0x40, kPitChannel2 = 0x42, kSpeakerPort = 0x61;
constexpr uint32_t kTicksPerDay = 1573040;
// A delay that starts within this time of the previous one's end carries on its timeline, so
// that back-to-back notes do not drift by the time spent between them.
constexpr uint32_t kTimelineSlack = kPitHz / 20;

uint32_t clock = 0;
uint32_t lastTicks = 0;
uint32_t lastElapsed = 0;
bool timelineIntact = false;
uint32_t timelineEnd = 0;

uint32_t TickCount() { return rt::MemL(rt::bda::kSegment, rt::bda::kTickCount); }

// Clocks into the current tick: the counter runs down from 65536 to 1.
uint32_t ElapsedInTick() {
  const uint32_t flags = dos_interrupts_off();
  dos_out(kPitControl, 0x00);  // latch channel 0
  const uint32_t low = dos_in(kPitChannel0);
  const uint32_t high = dos_in(kPitChannel0);
  dos_restore_interrupts(flags);
  return (0x10000 - (low | high << 8)) & 0xFFFF;
}

uint32_t ClocksFor(uint32_t milliseconds) {
  return milliseconds * (kPitHz / 1000) + milliseconds * (kPitHz % 1000) / 1000;
}

}  // namespace

void StartPitClock() {
  dos_out(kPitControl, 0x34);
  dos_out(kPitChannel0, 0);
  dos_out(kPitChannel0, 0);
  lastTicks = TickCount();
  lastElapsed = ElapsedInTick();
}

void StopPitClock() {
  dos_out(kPitControl, 0x36);
  dos_out(kPitChannel0, 0);
  dos_out(kPitChannel0, 0);
}

uint32_t PitClock() {
  uint32_t ticks, elapsed;
  do {
    ticks = TickCount();
    elapsed = ElapsedInTick();
  } while (TickCount() != ticks);
  uint32_t tickSteps = ticks >= lastTicks ? ticks - lastTicks : ticks + kTicksPerDay - lastTicks;  // midnight
  if (tickSteps > 16384) tickSteps = 16384;
  const int32_t step = static_cast<int32_t>(tickSteps * 0x10000 + elapsed - lastElapsed);
  // The counter has started a new tick that the BIOS has yet to count: the next reading tells.
  if (step < 0) return clock;
  clock += static_cast<uint32_t>(step);
  lastTicks = ticks;
  lastElapsed = elapsed;
  return clock;
}

}  // namespace dos

namespace rt {

void Sound(uint32_t hertz) {
  dos::NoteBusy();
  if (hertz == 0) {
    NoSound();
    return;
  }
  uint32_t divisor = dos::kPitHz / hertz;
  if (divisor < 1) divisor = 1;
  if (divisor > 65535) divisor = 65535;
  dos_out(dos::kPitControl, 0xB6);  // channel 2, square wave
  dos_out(dos::kPitChannel2, static_cast<int>(divisor & 0xFF));
  dos_out(dos::kPitChannel2, static_cast<int>(divisor >> 8));
  dos_out(dos::kSpeakerPort, dos_in(dos::kSpeakerPort) | 0x03);
}

void NoSound() {
  dos::NoteBusy();
  dos_out(dos::kSpeakerPort, dos_in(dos::kSpeakerPort) & 0xFC);
}

void Delay(uint32_t milliseconds) {
  dos::NoteBusy();
  while (milliseconds > 0) {
    const uint32_t part = milliseconds > 60000 ? 60000 : milliseconds;
    milliseconds -= part;
    const uint32_t now = dos::PitClock();
    const uint32_t sinceEnd = now - dos::timelineEnd;
    const uint32_t start = dos::timelineIntact && sinceEnd <= dos::kTimelineSlack ? dos::timelineEnd : now;
    const uint32_t deadline = start + dos::ClocksFor(part);
    while (static_cast<int32_t>(dos::PitClock() - deadline) < 0) {
    }
    dos::timelineEnd = deadline;
    dos::timelineIntact = true;
  }
}

}  // namespace rt
