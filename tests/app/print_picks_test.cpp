#include "app/print_picks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_sequence.h"
#include "host/headless/output_run.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "support/whole_run.h"

namespace {

using support::Picture;

pc::MachineConfig At(uint32_t timeOfDayMs) {
  pc::MachineConfig config;
  config.timeOfDayMs = timeOfDayMs;
  return config;
}

// The numbers of each picks window a whole run shows when Pick 'Em is chosen `windows` times,
// as the window's box reads them.
std::vector<std::string> NumbersInPicksWindows(uint32_t timeOfDayMs, int windows) {
  support::Session s(At(timeOfDayMs));
  std::vector<std::string> shown;
  s.host.Key(1000, "Space");  // the tune, then the fade to the menu
  s.host.Key(3000, "Down");
  for (int i = 0; i < windows; ++i) {
    const int64_t at = 3100 + i * 1000;
    s.host.Key(at, "Enter");
    s.host.Call(at + 500, [&](pc::Pc& pc) {
      const pc::Frame frame = pc.MakeFrame();
      if (support::ScreensOn(frame) != "title main-menu picks") return;
      std::string numbers = Picture(frame, 26, 15, 54, 15);  // inside the box
      numbers.erase(0, numbers.find_first_not_of(' '));
      numbers.erase(numbers.find_last_not_of(" \n") + 1);
      shown.push_back(numbers);
    });
    s.host.Key(at + 600, "Enter");
  }
  s.Run(RunNumora);
  return shown;
}

// The lines --pick prints are the windows a run at the same time of day shows, one after the
// other, at midnight, in the day and in its last hundredth.
TEST(PrintPicks, EachLineIsWhatTheNextPicksWindowShowsAtTheSameTimeOfDay) {
  for (const uint32_t timeOfDayMs : {0u, (13 * 3600 + 7 * 60 + 42) * 1000u + 560u, 24 * 3600 * 1000u - 10u}) {
    const std::vector<std::string> windows = NumbersInPicksWindows(timeOfDayMs, 3);
    ASSERT_EQ(windows.size(), 3u) << timeOfDayMs;
    const headless::OutputRun printed = headless::RunForOutput(At(timeOfDayMs), [] { PrintPicks(3); });
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.output, windows[0] + "\n" + windows[1] + "\n" + windows[2] + "\n") << timeOfDayMs;
  }
  const auto known = headless::RunForOutput(At((13 * 3600 + 7 * 60 + 42) * 1000u + 560u), [] { PrintPicks(1); });
  EXPECT_EQ(known.output, "24 26 31 33 36 46\n");
}

// DOS's time of day moves once a tick: runs within one tick give the same picks, the next tick
// others (tick 819295 runs from 12:30:00.107 to 12:30:00.161).
TEST(PrintPicks, TheSeedIsTheTimeOfTheTick) {
  auto printed = [](uint32_t ms) { return headless::RunForOutput(At(ms), [] { PrintPicks(2); }).output; };
  EXPECT_EQ(printed(45'000'107), printed(45'000'161));
  EXPECT_NE(printed(45'000'161), printed(45'000'162));
}

}  // namespace
