#include "host/sound/device_clock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "host/sound/device_schedule.h"

namespace {

constexpr int kRate = 44100;
constexpr uint64_t kBlock = 512;

// A device whose clock runs `error` fast (or slow), asking for a block at a time; each callback
// comes up to `jitterUs` late, and the callbacks keep their order.
struct VirtualDevice {
  double error;
  int64_t jitterUs;
  std::mt19937 random{7};

  // The host time its block `n` is due: when it asks for the samples from n * kBlock on.
  int64_t DueAt(uint64_t n) const {
    return std::llround(static_cast<double>(n * kBlock) / (kRate * (1 + error)) * 1e6);
  }
  int64_t CallbackAt(uint64_t n, int64_t previous) {
    std::uniform_int_distribution<int64_t> late(0, jitterUs);
    return std::max(previous, DueAt(n) + late(random));
  }
};

// Over an hour, the clock keeps to where the device is: the sample it gives for any time is the
// one the device asks for then, within a few milliseconds, however jittery the callbacks.
TEST(DeviceClock, FollowsADeviceThatRunsFastOrSlowForAnHour) {
  struct Case {
    double error;
    int64_t jitterUs;
  };
  for (const Case c : {Case{0.005, 0}, Case{-0.005, 0}, Case{0.005, 8'000}, Case{-0.005, 8'000}, Case{0.05, 4'000}}) {
    VirtualDevice device{c.error, c.jitterUs};
    sound::DeviceClock clock(0, kRate);
    const uint64_t blocks = static_cast<uint64_t>(3600.0 * kRate * (1 + c.error)) / kBlock;
    int64_t at = 0;
    // How far the clock is from the device, in milliseconds (callbacks that come late on
    // average only make the latency a constant longer): its range after the first two seconds.
    double lowestMs = 1e9, highestMs = -1e9;
    for (uint64_t n = 0; n < blocks; ++n) {
      at = device.CallbackAt(n, at);
      clock.Observe(at, n * kBlock);
      const int64_t between = device.DueAt(n) + 3'000;
      const double deviceSample = static_cast<double>(n * kBlock) + 3e-3 * kRate * (1 + c.error);
      const double offMs = (deviceSample - clock.SampleAt(between)) / kRate * 1000;
      if (at < 2'000'000) continue;
      lowestMs = std::min(lowestMs, offMs);
      highestMs = std::max(highestMs, offMs);
    }
    EXPECT_LT(highestMs - lowestMs, 1.0) << c.error << " fast, " << c.jitterUs << " us of jitter";
    EXPECT_LT(highestMs, static_cast<double>(c.jitterUs) / 1000 + 1.0) << c.error << " fast, " << c.jitterUs << " us";
    EXPECT_GT(lowestMs, -1.0) << c.error << " fast, " << c.jitterUs << " us";
    EXPECT_NEAR(clock.Rate(), kRate * (1 + c.error), kRate * 1e-4) << c.error << " fast, " << c.jitterUs << " us";
  }
}

TEST(DeviceClock, ADeviceThatStallsIsLearntAfreshWhereItResumes) {
  sound::DeviceClock clock(0, kRate);
  for (uint64_t n = 0; n < 1000; ++n) clock.Observe(static_cast<int64_t>(n * kBlock * 1'000'000 / kRate), n * kBlock);
  // Five seconds without a callback, then on from the same sample.
  const int64_t resumed = static_cast<int64_t>(1000 * kBlock * 1'000'000 / kRate) + 5'000'000;
  clock.Observe(resumed, 1000 * kBlock);
  EXPECT_NEAR(clock.SampleAt(resumed + 10'000), 1000 * kBlock + 441, 5);
}

// The schedule places note starts by that clock: on a device 5 % fast (as a driver that sleeps a
// whole number of milliseconds a block is), each start still lands a fixed latency after its
// time, to the sample, not on whatever block boundary comes next.
TEST(DeviceSchedule, NoteStartsKeepTheirTimesOnADeviceWhoseClockRunsFast) {
  VirtualDevice device{0.05, 2'000};
  sound::DeviceSchedule schedule(0);
  std::vector<int64_t> starts;
  for (int64_t t = 500'000; t < 60'000'000; t += 1'234'567) starts.push_back(t);
  std::vector<int16_t> block(kBlock);
  std::vector<double> landedMs;  // when each start plays on the device, after its time
  size_t next = 0;
  bool sounding = false;
  int64_t at = 0;
  for (uint64_t n = 0; n < 200'000 && (landedMs.size() < starts.size() || sounding); ++n) {
    at = device.CallbackAt(n, at);
    // The program stamps its tones as their times come, so only those before now are known.
    while (next < starts.size() && starts[next] <= at) {
      schedule.Add(starts[next], 440.0);
      schedule.Add(starts[next] + 100'000, 0.0);
      ++next;
    }
    schedule.Fill(at, block.data(), block.size());
    for (size_t i = 0; i < block.size(); ++i) {
      if (!sounding && block[i] != 0) {
        const double playedUs = static_cast<double>(n * kBlock + i) / (kRate * 1.05) * 1e6;
        landedMs.push_back((playedUs - static_cast<double>(starts[landedMs.size()])) / 1000);
      }
      if (block[i] != 0) sounding = true;
      if (i + 1 < block.size() && block[i] == 0 && block[i + 1] == 0) sounding = false;
    }
  }
  ASSERT_EQ(landedMs.size(), starts.size());
  // After the first second, when the device's rate is known.
  const auto [earliest, latest] = std::minmax_element(landedMs.begin() + 1, landedMs.end());
  EXPECT_LT(*latest - *earliest, 1.0) << "from " << *earliest << " ms to " << *latest << " ms";
  EXPECT_NEAR(*earliest, sound::DeviceSchedule::kLatencyUs / 1000.0, 2.0);
  EXPECT_NEAR(landedMs.front(), sound::DeviceSchedule::kLatencyUs / 1000.0, 5.0);
}

}  // namespace
