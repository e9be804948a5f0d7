#include "host/sound/deferred_speaker.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

#include "host/sound/device_schedule.h"

namespace {

using sound::DeferredSpeaker;
using sound::DeviceSpeaker;

struct Heard {
  int64_t atUs;
  double hertz;
  bool beforeStart;
  bool operator==(const Heard&) const = default;
};
void PrintTo(const Heard& heard, std::ostream* out) {
  *out << heard.hertz << " Hz at " << heard.atUs << " us" << (heard.beforeStart ? " (before the start)" : "");
}

// What a device was given, and whether it was closed; shared with the test, which outlives it.
struct DeviceLog {
  std::vector<Heard> tones;
  bool started = false;
  bool closed = false;
  std::promise<void> startedSignal;
  std::promise<void> closedSignal;
};

class RecordingDevice : public DeviceSpeaker {
 public:
  explicit RecordingDevice(DeviceLog& log) : log_(log) {}
  ~RecordingDevice() override {
    log_.closed = true;
    log_.closedSignal.set_value();
  }
  void Tone(int64_t atUs, double hertz) override { log_.tones.push_back({atUs, hertz, !log_.started}); }
  void Start() override {
    log_.started = true;
    log_.startedSignal.set_value();
  }

 private:
  DeviceLog& log_;
};

// An open that takes as long as the test wants, and then finds a device or none.
struct SlowOpen {
  std::promise<bool> found;
  DeviceLog log;
  DeferredSpeaker::Opener Opener() {
    return [this, future = found.get_future().share()](int64_t) -> std::unique_ptr<DeviceSpeaker> {
      if (!future.get()) return nullptr;
      return std::make_unique<RecordingDevice>(log);
    };
  }
};

// While the device opens, tones are kept only while they can still matter: those whose sample
// may come after the device's first, and the last before them, which sets the tone it starts
// with. They reach the device in order before it starts; later ones go straight to it.
TEST(DeferredSpeaker, KeepsTheTonesThatMayStillSoundUntilTheDeviceOpens) {
  SlowOpen open;
  DeferredSpeaker speaker(0, open.Opener());
  for (int64_t at = 0; at <= 2'000'000; at += 20'000) speaker.Tone(at, at % 40'000 == 0 ? 440.0 : 0.0);
  EXPECT_LE(speaker.Pending(), 1 + sound::DeviceSchedule::kLatencyUs / 20'000);
  open.found.set_value(true);
  open.log.startedSignal.get_future().wait();
  speaker.Tone(2'020'000, 0.0);
  // 1.94 s is the last due by 2 s less the latency: what the device starts with.
  const std::vector<Heard> expected = {{1'940'000, 0.0, true},
                                       {1'960'000, 440.0, true},
                                       {1'980'000, 0.0, true},
                                       {2'000'000, 440.0, true},
                                       {2'020'000, 0.0, false}};
  EXPECT_EQ(open.log.tones, expected);
  EXPECT_EQ(speaker.Pending(), 0u);
}

// However long the open takes, and when it finds no device, only a few tones are kept.
TEST(DeferredSpeaker, KeepsFewTonesWhileOpeningAndAfterFindingNoDevice) {
  SlowOpen open;
  DeferredSpeaker speaker(0, open.Opener());
  const size_t most = 1 + sound::DeviceSchedule::kLatencyUs / 1'000;
  int64_t at = 0;
  for (; at < 10'000'000; at += 1'000) speaker.Tone(at, at % 2'000 == 0 ? 440.0 : 0.0);
  EXPECT_LE(speaker.Pending(), most);
  open.found.set_value(false);
  for (; at < 20'000'000; at += 1'000) speaker.Tone(at, at % 2'000 == 0 ? 440.0 : 0.0);
  EXPECT_LE(speaker.Pending(), most);
}

// The run's end never waits for an open still under way, which may never return: the speaker
// is gone at once, and its thread closes the device if it opens after all, never starting it.
TEST(DeferredSpeaker, AnEndDuringTheOpenDoesNotWaitForIt) {
  SlowOpen open;
  auto speaker = std::make_unique<DeferredSpeaker>(0, open.Opener());
  speaker->Tone(0, 440.0);
  // The open is released only once the speaker is gone; if the end waited for it, this would
  // never come (the test's own bound, far past the end's, stands for "never").
  std::future<void> ended = std::async(std::launch::async, [&speaker] { speaker.reset(); });
  const bool endedWhileOpening = ended.wait_for(std::chrono::seconds(10)) == std::future_status::ready;
  open.found.set_value(true);
  ended.wait();
  EXPECT_TRUE(endedWhileOpening);
  ASSERT_EQ(open.log.closedSignal.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_FALSE(open.log.started);
}

// A device that has not opened a while after the start is given up: nothing more is kept for it,
// and when it does open it is closed again, unused. One that opens in time is kept and closed at
// the end, which waits for that.
TEST(DeferredSpeaker, ADeviceThatOpensTooLateIsGivenUp) {
  SlowOpen late;
  {
    DeferredSpeaker speaker(0, late.Opener());
    speaker.Tone(0, 440.0);
    EXPECT_FALSE(speaker.GaveUp());
    speaker.Tone(DeferredSpeaker::kOpenBudgetUs, 0.0);
    EXPECT_TRUE(speaker.GaveUp());
    EXPECT_EQ(speaker.Pending(), 0u);
    late.found.set_value(true);
    ASSERT_EQ(late.log.closedSignal.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    speaker.Tone(DeferredSpeaker::kOpenBudgetUs + 1'000, 440.0);
    EXPECT_TRUE(speaker.Close());
  }
  EXPECT_FALSE(late.log.started);
  EXPECT_TRUE(late.log.tones.empty());

  SlowOpen inTime;
  {
    DeferredSpeaker speaker(0, inTime.Opener());
    inTime.found.set_value(true);
    inTime.log.startedSignal.get_future().wait();
    speaker.Tone(DeferredSpeaker::kOpenBudgetUs, 440.0);
    EXPECT_TRUE(speaker.Close());
    EXPECT_TRUE(inTime.log.closed);
    EXPECT_FALSE(speaker.GaveUp());
  }
  EXPECT_EQ(inTime.log.tones, (std::vector<Heard>{{DeferredSpeaker::kOpenBudgetUs, 440.0, false}}));
}

}  // namespace
