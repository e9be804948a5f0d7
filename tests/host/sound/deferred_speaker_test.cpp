#include "host/sound/deferred_speaker.h"

#include <gtest/gtest.h>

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
};

class RecordingDevice : public DeviceSpeaker {
 public:
  explicit RecordingDevice(DeviceLog& log) : log_(log) {}
  ~RecordingDevice() override { log_.closed = true; }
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
  for (int64_t at = 0; at <= 10'000'000; at += 20'000) speaker.Tone(at, at % 40'000 == 0 ? 440.0 : 0.0);
  EXPECT_LE(speaker.Pending(), 1 + sound::DeviceSchedule::kLatencyUs / 20'000);
  open.found.set_value(true);
  open.log.startedSignal.get_future().wait();
  speaker.Tone(10'020'000, 0.0);
  // 9.94 s is the last due by 10 s less the latency: what the device starts with.
  const std::vector<Heard> expected = {{9'940'000, 0.0, true},
                                       {9'960'000, 440.0, true},
                                       {9'980'000, 0.0, true},
                                       {10'000'000, 440.0, true},
                                       {10'020'000, 0.0, false}};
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

// Closed while the open is still under way, it waits for the open and closes what it opened.
TEST(DeferredSpeaker, ClosedDuringTheOpenClosesTheDeviceOnceOpen) {
  SlowOpen open;
  auto speaker = std::make_unique<DeferredSpeaker>(0, open.Opener());
  speaker->Tone(0, 440.0);
  std::thread closing([&speaker] { speaker.reset(); });
  open.found.set_value(true);
  closing.join();
  EXPECT_TRUE(open.log.closed);
  EXPECT_EQ(open.log.tones, (std::vector<Heard>{{0, 440.0, true}}));
}

}  // namespace
