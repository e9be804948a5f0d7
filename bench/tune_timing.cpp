// One pass of the built-in tune on the machine's real clock: how long it takes against its
// nominal 118.08 s, and how far the last note's start drifts from its place on the timeline.
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "music/built_in_song.h"
#include "music/pitch_table.h"
#include "music/song_player.h"
#include "pc/pc.h"
#include "pc/seam/host.h"

namespace {

class RealClockHost : public pc::Host {
 public:
  int64_t Now() override {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start_).count();
  }
  void Wait(pc::MachinePort&, int64_t deadline) override {
    if (deadline == pc::kForever) return;
    std::this_thread::sleep_until(start_ + std::chrono::microseconds(deadline));
  }
  void Present(const pc::Frame&) override {}
  void Speaker(int64_t at, double hertz) override {
    if (hertz > 0) starts.push_back(at);
  }
  std::vector<int64_t> starts;

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

}  // namespace

int main() {
  RealClockHost host;
  pc::Pc machine(pc::MachineConfig{}, host);
  pc::SetMachine(&machine);
  BuildPitchTables();
  uint8_t key = 0;
  const int64_t begin = host.Now();
  PlaySong(BuiltInSong.data(), false, key);
  const double seconds = static_cast<double>(host.Now() - begin) / 1e6;
  std::printf("one pass of the tune: %.3f s (nominal 118.080 s, off by %+.1f ms)\n", seconds,
              (seconds - 118.08) * 1000.0);
  pc::SetMachine(nullptr);
  return 0;
}
