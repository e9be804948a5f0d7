#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "pc/pc.h"
#include "pc/wait/clock_backoff.h"
#include "rt/console.h"
#include "rt/runtime.h"
#include "support/session.h"

namespace {

pc::MachineConfig At(uint32_t timeOfDayMs) {
  pc::MachineConfig c;
  c.timeOfDayMs = timeOfDayMs;
  return c;
}

TEST(Timer, TicksRunAt18Point2065HzFromMidnight) {
  support::Session s(At(0));
  EXPECT_EQ(rt::MemL(0x40, 0x6C), 0u);
  rt::Delay(1000);
  EXPECT_EQ(rt::MemL(0x40, 0x6C), 18u);
  s.Run([] { rt::Delay(59'000); });
  EXPECT_EQ(rt::MemL(0x40, 0x6C), 1092u);  // 60 s x 18.2065
}

TEST(Timer, TheTickCountWrapsAtTheDaysEndAndSetsTheMidnightFlag) {
  support::Session s(At(24u * 3600 * 1000 - 1000));
  const uint32_t before = rt::MemL(0x40, 0x6C);
  EXPECT_GT(before, 1573000u);
  EXPECT_EQ(rt::MemB(0x40, 0x70), 0);
  rt::Delay(2000);
  EXPECT_LT(rt::MemL(0x40, 0x6C), 40u);
  EXPECT_EQ(rt::MemB(0x40, 0x70), 1);
}

// DOS works the time out from the tick count: 860486 ticks after midnight read as 13:07:42.61
// (the tick count at 13:07:42.560), and the time stands still within a tick.
TEST(Timer, DosClockGivesTheTimeOfDayOfTheTickCount) {
  support::Session s(At(((13 * 60 + 7) * 60 + 42) * 1000 + 560));
  ASSERT_EQ(rt::MemL(0x40, 0x6C), 860486u);
  const auto read = [] {
    rt::Regs r;
    r.ax = 0x2C00;
    rt::Intr(0x21, r);
    return r;
  };
  const rt::Regs first = read();
  EXPECT_EQ(first.ch(), 13);
  EXPECT_EQ(first.cl(), 7);
  EXPECT_EQ(first.dh(), 42);
  EXPECT_EQ(first.dl(), 61);
  rt::Delay(10);  // still the same tick
  EXPECT_EQ(read().dx, first.dx);
  rt::Delay(50);  // the next tick, 5 or 6 hundredths on
  EXPECT_EQ(read().dl(), 67);
}

TEST(Timer, DelaysFollowAnAbsoluteTimeline) {
  support::Session s;
  s.host.SetSettleTime(60'000);
  s.Run([] {
    for (int i = 0; i < 1000; ++i) rt::Delay(12);
  });
  EXPECT_EQ(s.pc.Now(), 12'000'000);
}

TEST(Timer, ALoopOnTheTickCountAloneIsWokenAtEachTick) {
  support::Session s(At(0));
  s.host.SetSettleTime(60'000);
  s.host.Key(30'000, "x");  // keeps the script alive; the loop ignores keys
  s.Run([] {
    while (rt::MemL(0x40, 0x6C) < 91) {
    }
  });
  EXPECT_EQ(rt::MemL(0x40, 0x6C), 91u);
  EXPECT_NEAR(static_cast<double>(s.pc.Now()), 91 / 18.2065 * 1e6, 1000.0);
}

// A quiet loop that waits for a key and reads the tick count is woken less and less often, up to
// about a second, and always reads the clock's true count; a key brings back a wake at every tick.
TEST(Timer, AQuietKeyLoopOnTheTickCountIsWokenLessOftenButReadsTheTrueCount) {
  support::Session s(At(0));
  s.host.SetSettleTime(60'000);
  s.host.Key(20'000, "x");
  std::vector<uint32_t> seen;  // each new count the loop reads
  std::vector<int64_t> wakes;  // when it read them (ms)
  s.Run([&] {
    while (seen.empty() || seen.back() < 800) {
      if (rt::KeyPressed()) rt::ReadKey();
      const uint32_t ticks = rt::MemL(0x40, 0x6C);
      if (!seen.empty() && ticks == seen.back()) continue;
      seen.push_back(ticks);
      wakes.push_back(pc::Machine().Now() / 1000);
      const int64_t trueCount = pc::Machine().Now() * 1193182 / (65536 * 1'000'000LL);
      EXPECT_EQ(ticks, trueCount) << "at " << wakes.back() << " ms";
    }
  });
  std::vector<int64_t> gaps;
  for (size_t i = 1; i < seen.size(); ++i) gaps.push_back(seen[i] - seen[i - 1]);
  ASSERT_GE(gaps.size(), 6u);
  EXPECT_EQ(std::vector<int64_t>(gaps.begin(), gaps.begin() + 6), (std::vector<int64_t>{1, 2, 4, 8, 16, 19}));
  for (size_t i = 0; i + 1 < gaps.size(); ++i) {
    EXPECT_LE(gaps[i], pc::ClockBackoff::kMostTicks);
    if (wakes[i] < 20'000 && wakes[i + 1] > 20'000) {
      EXPECT_EQ(gaps[i + 1], 1) << "the first wake after the key";
    }
  }
}

TEST(Speaker, TheToneIsWhatTheTimerDivisorGives) {
  support::Session s;
  rt::Sound(440);
  rt::Delay(100);
  rt::NoSound();
  ASSERT_EQ(s.host.SpeakerEvents().size(), 2u);
  EXPECT_NEAR(s.host.SpeakerEvents()[0].hertz, 1193182.0 / 2711, 1e-9);
  EXPECT_EQ(s.host.SpeakerEvents()[1], (headless::SpeakerEvent{100'000, 0.0}));
}

}  // namespace

namespace {

TEST(Timer, ADelayAfterWaitingForAKeyStartsItsOwnTimeline) {
  support::Session s;
  s.host.Key(30, "x");
  s.Run([] {
    rt::Delay(10);
    rt::ReadKey();  // the key comes 20 ms after the delay's end
    rt::Delay(15);
  });
  EXPECT_EQ(s.pc.Now(), 45'000);
}

}  // namespace

namespace {

// A host whose waits wake a little late, as a real one does: each tone is still stamped where
// the program's timeline put it.
class LateHost : public pc::Host {
 public:
  int64_t Now() override { return now_; }
  void Wait(pc::MachinePort& /*pc*/, int64_t deadline) override { now_ = std::max(now_, deadline) + 700; }
  void Present(const pc::Frame& /*frame*/) override {}
  void Speaker(int64_t at, double hertz) override {
    speaker.push_back({at, hertz});
    now_ += speakerCost;
  }

  std::vector<headless::SpeakerEvent> speaker;
  int64_t speakerCost = 0;  // how long the host takes to sound a change, in microseconds

 private:
  int64_t now_ = 0;
};

// A host that keeps every frame it is handed; its waits end at their deadline.
class PresentsHost : public pc::Host {
 public:
  int64_t Now() override { return now_; }
  void Wait(pc::MachinePort& /*pc*/, int64_t deadline) override {
    now_ = deadline == pc::kForever ? now_ + 1'000'000 : std::max(now_, deadline);
  }
  void Present(const pc::Frame& frame) override { presented.push_back(frame); }
  void Speaker(int64_t /*at*/, double /*hertz*/) override {}

  std::vector<pc::Frame> presented;

 private:
  int64_t now_ = 0;
};

// The wakes of a quiet loop hand the host no frame while the display stays as it was; a changed
// cell, cursor or DAC register is handed over at the next wait.
TEST(Timer, AQuietLoopsWakesPresentOnlyAChangedDisplay) {
  PresentsHost host;
  pc::Pc machine({}, host);
  pc::SetMachine(&machine);
  struct Change {
    int64_t atMs;
    void (*make)();
  };
  const Change changes[] = {
      {3000, [] { rt::MemPtr(0xB800, 0)[0] = 'X'; }},
      {6000,
       [] {
         rt::Regs r;
         r.set_ah(0x02);
         r.set_dh(5);
         r.set_dl(7);
         rt::Intr(0x10, r);
       }},
      {9000,
       [] {
         uint8_t* red = rt::MemPtr(0x2000, 0);
         red[0] = 63;
         red[1] = red[2] = 0;
         rt::Regs r;
         r.ax = 0x1012;  // DAC register 1 from ES:DX
         r.bx = 1;
         r.cx = 1;
         r.es = 0x2000;
         rt::Intr(0x10, r);
       }},
  };
  size_t next = 0;
  while (machine.Now() < 12'000'000) {
    if (next < std::size(changes) && machine.Now() >= changes[next].atMs * 1000) changes[next++].make();
    if (rt::KeyPressed()) rt::ReadKey();
    rt::MemL(0x40, 0x6C);
  }
  pc::SetMachine(nullptr);
  ASSERT_EQ(host.presented.size(), 4u);
  for (size_t i = 1; i < host.presented.size(); ++i) EXPECT_FALSE(host.presented[i] == host.presented[i - 1]) << i;
}

TEST(Speaker, TonesAreStampedOnTheDelaysTimelineHoweverLateTheHostWakes) {
  LateHost host;
  pc::Pc pc({}, host);
  pc.Sound(440);
  for (int note = 1; note <= 3; ++note) {
    pc.Delay(12);
    pc.Sound(440 + 110 * note);
  }
  pc.Delay(12);
  pc.NoSound();
  ASSERT_EQ(host.speaker.size(), 5u);
  for (size_t i = 0; i < host.speaker.size(); ++i) EXPECT_EQ(host.speaker[i].at, static_cast<int64_t>(i) * 12'000) << i;
}

// A host slow to sound a change (a page compiling its code as it first runs it) must not
// lengthen the note: the delay that gives the note its length runs from the change.
TEST(Speaker, ADelayAfterAToneRunsFromTheToneHoweverLongTheHostTookToSoundIt) {
  LateHost host;
  host.speakerCost = 5'000;
  pc::Pc pc({}, host);
  pc.Sound(440);
  pc.Delay(12);
  pc.Sound(880);
  pc.Delay(12);
  pc.NoSound();
  ASSERT_EQ(host.speaker.size(), 3u);
  EXPECT_EQ(host.speaker[1].at - host.speaker[0].at, 12'000);
  EXPECT_EQ(host.speaker[2].at - host.speaker[1].at, 12'000);
}

}  // namespace
