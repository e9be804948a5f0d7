#include "host/sound/pcm_feeder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "host/sound/virtual_pcm.h"

namespace {

using sound::DeviceSchedule;
using sound::PcmFeeder;
using sound_test::NoteStartsUs;
using sound_test::VirtualPcm;

constexpr int64_t kLatencyUs = DeviceSchedule::kLatencyUs;

struct Note {
  int64_t atUs;
  int64_t lengthUs;
};

// Notes of 100 ms, one every `everyUs`, from `fromUs` to `toUs`.
std::vector<Note> Tune(int64_t fromUs, int64_t toUs, int64_t everyUs) {
  std::vector<Note> notes;
  for (int64_t at = fromUs; at < toUs; at += everyUs) notes.push_back({at, 100'000});
  return notes;
}

// The feeder's thread on a virtual clock: it wakes when the feeder asks, up to `lateUs` late, and
// takes 30 us a step; the program adds each change once its time has come. From `stallFromUs`
// for `stallUs` the thread does not run at all.
struct FeederRun {
  int64_t now = 0;
  VirtualPcm pcm;
  std::mutex mutex;
  DeviceSchedule schedule{0};
  PcmFeeder feeder{pcm, schedule, mutex};

  int sleeps = 0;  // times the feeder waited for the next tone
  int steps = 0;

  explicit FeederRun(double speed, bool clockless = false) : pcm(now, speed, clockless) {}

  void Play(const std::vector<Note>& notes, int64_t startUs, int64_t endUs, int64_t lateUs = 2'000,
            int64_t stallFromUs = -1, int64_t stallUs = 0) {
    std::vector<std::pair<int64_t, double>> changes;
    for (const Note& note : notes) {
      changes.emplace_back(note.atUs, 440.0);
      changes.emplace_back(note.atUs + note.lengthUs, 0.0);
    }
    std::mt19937 random(11);
    std::uniform_int_distribution<int64_t> late(0, lateUs);
    size_t next = 0;
    const auto addDue = [&] {
      for (; next < changes.size() && changes[next].first <= now; ++next)
        schedule.Add(changes[next].first, changes[next].second);
    };
    now = startUs;
    while (now < endUs) {
      addDue();
      const PcmFeeder::Next step = feeder.Step(now);
      ASSERT_TRUE(step.alive);
      if (step.untilUs == PcmFeeder::kUntilNextTone) {
        ++sleeps;
        now = next < changes.size() ? changes[next].first : endUs;  // woken by the next tone
      } else {
        now = step.untilUs > now ? step.untilUs + late(random) : now + 30;
      }
      ++steps;
      if (stallFromUs >= 0 && now >= stallFromUs && now < stallFromUs + stallUs) {
        now = stallFromUs + stallUs;
        stallFromUs = -1;
      }
    }
  }
};

// Each note starts when the program meant it to, the latency later, to the millisecond: on a
// device whose clock runs a little fast or slow, and on one with no clock of its own.
TEST(PcmFeeder, NotesStartOnTimeOnDevicesFastSlowAndClockless) {
  struct Case {
    double speed;
    bool clockless;
  };
  for (const Case c : {Case{1.0, false}, Case{1.005, false}, Case{0.995, false}, Case{1.0, true}}) {
    FeederRun run(c.speed, c.clockless);
    const std::vector<Note> notes = Tune(200'000, 20'000'000, 333'333);
    run.Play(notes, 0, 20'500'000);
    const std::vector<double> starts = NoteStartsUs(run.pcm);
    ASSERT_EQ(starts.size(), notes.size()) << c.speed << (c.clockless ? " clockless" : "");
    for (size_t i = 0; i < notes.size(); ++i)
      EXPECT_NEAR(starts[i] - static_cast<double>(notes[i].atUs), kLatencyUs, 1'000)
          << "note " << i << " at speed " << c.speed << (c.clockless ? " clockless" : "");
    EXPECT_EQ(run.pcm.Underruns(), 0u);
  }
}

// The device never holds more than the feeder's queue, so a change made at its time is always
// known before its sample is rendered; and it is topped up, with a wake-up a refill, before it
// holds less than the refill.
TEST(PcmFeeder, KeepsTheDeviceBetweenItsRefillAndItsQueue) {
  FeederRun run(1.0);
  run.schedule.Add(0, 440.0);  // a tone that never ends
  double leastUs = 1e9, mostUs = 0;
  int wakeUps = 0;
  for (run.now = 0; run.now < 10'000'000;) {
    const PcmFeeder::Next step = run.feeder.Step(run.now);
    const double heldUs = static_cast<double>(run.pcm.Queued()) * 1e6 / sound_test::kRate;
    mostUs = std::max(mostUs, heldUs);
    if (run.now > 0) leastUs = std::min(leastUs, heldUs);
    if (step.untilUs > run.now) ++wakeUps;
    run.now = std::max(step.untilUs, run.now + 30);
  }
  EXPECT_LE(mostUs, PcmFeeder::kQueuedUs);
  EXPECT_GE(mostUs, PcmFeeder::kQueuedUs - PcmFeeder::kPeriodUs);
  EXPECT_GE(leastUs, PcmFeeder::kRefillUs - 100);
  EXPECT_NEAR(wakeUps, 10'000'000 / (PcmFeeder::kQueuedUs - PcmFeeder::kRefillUs), 10);
  EXPECT_LT(PcmFeeder::kQueuedUs + 5'000, kLatencyUs);
}

// A thread held up past what the device holds underruns it. The device starts again, and the
// notes after keep their times; one whose whole length fell in the gap is not played late.
TEST(PcmFeeder, AfterAnUnderrunNotesKeepTheirTimesAndThoseMissedAreDropped) {
  FeederRun run(1.002);
  const std::vector<Note> notes = Tune(500'000, 5'000'000, 400'000);  // 2.1 s to 2.2 s is one
  run.Play(notes, 0, 5'500'000, 2'000, 2'100'000, 200'000);
  EXPECT_EQ(run.pcm.Underruns(), 1u);
  const std::vector<double> starts = NoteStartsUs(run.pcm);
  ASSERT_EQ(starts.size(), notes.size() - 1);
  for (size_t i = 0, n = 0; i < notes.size(); ++i) {
    if (notes[i].atUs == 2'100'000) continue;
    EXPECT_NEAR(starts[n] - static_cast<double>(notes[i].atUs), kLatencyUs, 1'000) << "note at " << notes[i].atUs;
    ++n;
  }
}

// Tones the program made before the device opened (all it was given before its first step),
// kept by their times: those whose sample is still to come play on time; those too late do not
// start late, and only the one still sounding when the device opens is heard, from its first
// sample.
TEST(PcmFeeder, TonesFromBeforeTheOpenPlayOnTimeOrNotAtAll) {
  FeederRun run(1.0);
  const int64_t openUs = 300'000;
  // With the latency, the first two are over and the third sounds when the device opens.
  std::vector<Note> notes = {{0, 100'000}, {150'000, 50'000}, {180'000, 100'000}, {290'000, 40'000}};
  for (const Note& note : Tune(500'000, 2'000'000, 300'000)) notes.push_back(note);
  run.Play(notes, openUs, 2'500'000);
  std::vector<double> expected = {static_cast<double>(openUs)};
  for (size_t i = 3; i < notes.size(); ++i) expected.push_back(static_cast<double>(notes[i].atUs + kLatencyUs));
  const std::vector<double> starts = NoteStartsUs(run.pcm);
  ASSERT_EQ(starts.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(starts[i], expected[i], 1'000) << "start " << i;
}

// Silent for a second, the feeder lets the device run dry and waits for the next tone instead of
// topping it up with silence fifty times a second; that tone still starts on time.
TEST(PcmFeeder, ASilentDeviceIsLeftUntilTheNextToneWhichStartsOnTime) {
  FeederRun run(1.003);
  const std::vector<Note> notes = {{200'000, 100'000}, {30'000'000, 100'000}, {30'150'000, 100'000}};
  run.Play(notes, 0, 31'000'000);
  EXPECT_EQ(run.sleeps, 1);
  EXPECT_LT(run.steps, 400) << "31 s, of which 28.7 asleep: 1500 steps awake";
  const std::vector<double> starts = NoteStartsUs(run.pcm);
  ASSERT_EQ(starts.size(), notes.size());
  for (size_t i = 0; i < notes.size(); ++i)
    EXPECT_NEAR(starts[i] - static_cast<double>(notes[i].atUs), kLatencyUs, 1'000) << "note " << i;
}

}  // namespace
