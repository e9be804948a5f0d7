/*
 * Runs WaitForDriveMotor on a simulated PC whose motor is off, stops by itself or runs on, and
 * checks the output and the time that passed. Motor builds each machine, and Ticks reads the BIOS
 * count the wait is measured by. The last test moves the start time close to the end of the day.
 */
#include <gtest/gtest.h>

#include <optional>

#include "effects/drive_motor.h"
#include "rt/runtime.h"
#include "support/session.h"

namespace {

// Division drops the fraction of a microsecond, so sums of many ticks come out slightly short.
constexpr int64_t kTickUs = 65536LL * 1'000'000 / 1193182;  // 54.9 ms

// The first millisecond of the day at which the BIOS tick count reads `tick`.
uint32_t MsAtTick(uint32_t tick) { return static_cast<uint32_t>((int64_t{tick} * 65'536'000 + 1'193'181) / 1'193'182); }

// Without a stopsAfterMs a running motor never stops by itself.
pc::MachineConfig Motor(bool running, std::optional<uint32_t> stopsAfterMs, uint32_t timeOfDayMs = 12 * 3600 * 1000) {
  pc::MachineConfig c;
  c.motorRunning = running;
  c.motorStopsAfterMs = stopsAfterMs;
  c.timeOfDayMs = timeOfDayMs;
  return c;
}

// The BIOS tick count is the 32-bit value at 0040:006C.
uint32_t Ticks() { return rt::MemL(0x40, 0x6C); }

TEST(DriveMotor, WithoutARunningMotorNothingIsPrintedAndNoTimePasses) {
  support::Session s(Motor(false, std::nullopt));
  const auto result = s.Run(WaitForDriveMotor);
  EXPECT_FALSE(result.stalled);
  EXPECT_EQ(s.host.Output(), "");
  EXPECT_EQ(s.pc.Now(), 0);
  EXPECT_EQ(s.pc.Video().CursorRow(), 0);
}

TEST(DriveMotor, AMotorThatStopsEndsTheWaitWithinATick) {
  support::Session s(Motor(true, 2000));
  s.host.SetSettleTime(10'000);
  const auto result = s.Run(WaitForDriveMotor);
  EXPECT_FALSE(result.stalled);
  EXPECT_EQ(s.host.Output(), "Loading...\r\n");
  EXPECT_EQ(s.pc.Video().CursorRow(), 1);
  EXPECT_GE(s.pc.Now(), 2'000'000);
  EXPECT_LE(s.pc.Now(), 2'000'000 + kTickUs);
}

TEST(DriveMotor, AMotorThatKeepsRunningIsGiven91Ticks) {
  support::Session s(Motor(true, std::nullopt));
  s.host.SetSettleTime(10'000);
  const uint32_t start = Ticks();
  const auto result = s.Run(WaitForDriveMotor);
  EXPECT_FALSE(result.stalled);
  EXPECT_EQ(s.host.Output(), "Loading...\r\n");
  EXPECT_EQ(Ticks(), start + 91);
  EXPECT_GT(s.pc.Now(), 90 * kTickUs);
  // Noon falls inside a tick, so 91 tick changes take between 90 and 91 full ticks; the extra 1000
  // us covers the fraction dropped from kTickUs.
  EXPECT_LE(s.pc.Now(), 91 * kTickUs + 1000);
}

// The program's day is 1,572,480 ticks: a deadline past it wraps to a small number that the
// tick count already exceeds, so late in the day the wait ends at once.
TEST(DriveMotor, NearTheDaysEndTheWrappedDeadlineEndsTheWaitAtOnce) {
  struct Case {
    uint32_t tick;
    bool waitsFully;
  };
  // 1,572,389 + 91 is exactly 1,572,480, which is not yet past the day; one tick later the sum is
  // 1,572,481 and wraps.
  const Case cases[] = {{1'572'389, true}, {1'572'390, false}, {1'572'480, false}, {1'573'039, false}};
  for (const Case& c : cases) {
    support::Session s(Motor(true, std::nullopt, MsAtTick(c.tick)));
    s.host.SetSettleTime(10'000);
    // The case means nothing unless the clock starts on the very tick it names.
    ASSERT_EQ(Ticks(), c.tick);
    s.Run(WaitForDriveMotor);
    EXPECT_EQ(s.host.Output(), "Loading...\r\n") << c.tick;
    if (c.waitsFully)
      EXPECT_EQ(Ticks(), c.tick + 91) << c.tick;
    else
      EXPECT_EQ(s.pc.Now(), 0) << c.tick;
  }
}

}  // namespace
