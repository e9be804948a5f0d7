/*
 * Checks how a typed time of day becomes milliseconds since midnight, and how the machine's
 * options settle its display, mouse and starting clock.
 */
#include "host/machine/real_machine.h"

#include <gtest/gtest.h>

namespace {

TEST(RealMachine, ATimeOfDayIsHoursMinutesSecondsAndMaybeHundredths) {
  EXPECT_EQ(host::ParseTimeOfDay("00:00:00"), 0u);
  EXPECT_EQ(host::ParseTimeOfDay("13:45:07"), ((13u * 60 + 45) * 60 + 7) * 1000);
  EXPECT_EQ(host::ParseTimeOfDay("23:59:59.99"), 86'399'990u);
  // Fields need two digits each, and a fraction exactly two: .5 and .999 both fail.
  for (const char* bad : {"", "24:00:00", "12:60:00", "12:00:60", "1:00:00", "12:00", "12-00-00", "12:00:00.5",
                          "12:00:00.999", "ab:cd:ef", "12:00:00 "})
    EXPECT_FALSE(host::ParseTimeOfDay(bad)) << bad;
}

TEST(RealMachine, TheOptionsChooseTheDisplayAndMouseAndAFixedTimeStartsTheClock) {
  const auto colour = host::RealMachine(false, true, 1000);
  EXPECT_EQ(colour.adapter, pc::Adapter::VgaColour);
  EXPECT_EQ(colour.mouse, pc::MouseKind::ThreeButtons);
  EXPECT_EQ(colour.timeOfDayMs, 1000u);
  const auto mono = host::RealMachine(true, false, std::nullopt);
  EXPECT_EQ(mono.adapter, pc::Adapter::Mda);
  EXPECT_EQ(mono.mouse, pc::MouseKind::None);
  // With no fixed time the value can't be predicted, so only its bound, one day, is checked.
  EXPECT_LT(mono.timeOfDayMs, 86'400'000u);
}

}  // namespace
