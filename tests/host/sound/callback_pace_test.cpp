#include "host/sound/callback_pace.h"

#include <gtest/gtest.h>

namespace {

using sound::CallbackPace;

constexpr int64_t kBlockUs = 11'610;  // 512 samples

// A device on a virtual clock that asks for a block `askAfterUs` after taking the last (0: at
// once), handed each when the pace says; `toneEveryUs` (0: never) a tone comes, which sounds for
// 100 ms. Counts the blocks handed over in `forUs`, and the waits for a tone.
struct DeviceRun {
  int64_t askAfterUs;
  int64_t toneEveryUs = 0;
  int64_t now = 0;
  CallbackPace pace{0};
  int blocks = 0;
  int waitsForTone = 0;

  void Run(int64_t forUs) {
    const int64_t end = now + forUs;
    int64_t nextTone = toneEveryUs, soundingUntil = 0;
    while (now < end) {
      const bool atRest = now >= soundingUntil;
      const int64_t due = pace.Due(now, atRest);
      if (due == CallbackPace::kUntilNextTone) {
        ++waitsForTone;
        if (toneEveryUs == 0) return;
        now = std::max(now, nextTone);
      } else {
        now = std::max(now, due);
      }
      if (toneEveryUs != 0 && now >= nextTone) {
        soundingUntil = now + 100'000;
        nextTone += toneEveryUs;
      }
      pace.Fed(now, kBlockUs);
      ++blocks;
      now += askAfterUs;
    }
  }
};

// A device that plays what it takes, at its rate or 1 % off it either way, is never held back.
TEST(CallbackPace, ADeviceThatPlaysIsNeverHeldBack) {
  for (const int64_t every : {kBlockUs, kBlockUs * 99 / 100, kBlockUs * 101 / 100}) {
    DeviceRun run{every};
    run.Run(600'000'000);  // ten minutes, silent
    EXPECT_FALSE(run.pace.Clockless()) << every;
    EXPECT_EQ(run.waitsForTone, 0) << every;
    EXPECT_EQ(run.blocks, 600'000'000 / every + 1) << every;
  }
}

// One that takes blocks at once is fed as the host's clock goes, and not at all while silent.
TEST(CallbackPace, ADeviceThatTakesAtOnceIsFedOnTheClock) {
  DeviceRun run{0, 500'000};  // a tone every half second
  run.Run(10'000'000);
  EXPECT_TRUE(run.pace.Clockless());
  const int played = 10'000'000 / kBlockUs;
  EXPECT_GE(run.blocks, played);
  EXPECT_LE(run.blocks, played + (CallbackPace::kClocklessAheadUs + kBlockUs) / kBlockUs + 1);
  EXPECT_EQ(run.waitsForTone, 0);

  DeviceRun silent{0};
  silent.Run(60'000'000);
  EXPECT_TRUE(silent.pace.Clockless());
  EXPECT_EQ(silent.waitsForTone, 1);  // after a second of silence, until a tone
  EXPECT_LE(silent.now, CallbackPace::kRestBeforeWaitUs + kBlockUs);
}

// After a wait for a tone the device is fed from then on, at once and then on the clock again,
// never in a burst that catches up the pause.
TEST(CallbackPace, AfterAWaitTheFeedingGoesOnFromNow) {
  DeviceRun run{0, 5'000'000};  // a tone every five seconds, from the fifth
  run.Run(30'000'000);
  EXPECT_EQ(run.waitsForTone, 6);  // before each tone, and after the last
  // The first second of silence, then each tone's 100 ms and the second after it, a little
  // ahead: never the pauses.
  const int64_t fedUs = 1'000'000 + 5 * 1'100'000;  // the tone at 30 s ends the run
  EXPECT_GE(run.blocks, fedUs / kBlockUs);
  EXPECT_LE(run.blocks, (fedUs + 6 * (CallbackPace::kLeadUs + kBlockUs) + CallbackPace::kClocklessAheadUs) / kBlockUs);
}

}  // namespace
