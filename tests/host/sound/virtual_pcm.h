#pragma once
// A playback stream on a virtual clock, for the feeder's tests: it plays `speed` times its
// nominal rate from when it is started, underruns when it has played all it holds, and keeps
// every sample written with the host time it plays at.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <vector>

#include "host/sound/device_schedule.h"
#include "host/sound/pcm_feeder.h"
#include "host/sound/pcm_stream.h"

namespace sound_test {

constexpr double kRate = sound::ToneSynth::kSampleRate;

class VirtualPcm : public sound::PcmStream {
 public:
  // `clockless`: it holds nothing and never underruns, as ALSA's null device.
  VirtualPcm(const int64_t& now, double speed, bool clockless = false)
      : now_(now), speed_(speed), clockless_(clockless) {}

  long Queued() override {
    if (clockless_) return 0;
    if (Underran()) return -EPIPE;
    return static_cast<long>(Held() - static_cast<size_t>(Played()));
  }
  long Write(const int16_t* samples, size_t count) override {
    if (!clockless_ && Underran()) return -EPIPE;
    samples_.insert(samples_.end(), samples, samples + count);
    return static_cast<long>(count);
  }
  void Start() override {
    if (running_) return;
    running_ = true;
    segments_.push_back({first_, now_});
  }
  bool Recover(long) override {
    running_ = false;
    first_ = samples_.size();
    return true;
  }

  const std::vector<int16_t>& Samples() const { return samples_; }
  // The host time sample `i` plays at.
  double PlayedAtUs(size_t i) const {
    const Segment* segment = &segments_.front();
    for (const Segment& s : segments_)
      if (s.first <= i) segment = &s;
    const double rate = clockless_ ? kRate : kRate * speed_;
    return static_cast<double>(segment->startUs) + static_cast<double>(i - segment->first) / rate * 1e6;
  }
  size_t Underruns() const { return segments_.empty() ? 0 : segments_.size() - 1; }

 private:
  struct Segment {
    size_t first;
    int64_t startUs;
  };
  size_t Held() const { return samples_.size() - first_; }
  double Played() const {
    return running_ ? static_cast<double>(now_ - segments_.back().startUs) * kRate * speed_ / 1e6 : 0.0;
  }
  bool Underran() const { return running_ && Played() > static_cast<double>(Held()); }

  const int64_t& now_;
  double speed_;
  bool clockless_;
  std::vector<int16_t> samples_;
  size_t first_ = 0;  // where the samples held now begin
  bool running_ = false;
  std::vector<Segment> segments_;
};

// Where notes start in what was played: a sounding sample after a stretch of silence, as the
// host time it plays at.
inline std::vector<double> NoteStartsUs(const VirtualPcm& pcm) {
  std::vector<double> starts;
  size_t silent = 1000;
  for (size_t i = 0; i < pcm.Samples().size(); ++i) {
    if (pcm.Samples()[i] == 0) {
      ++silent;
      continue;
    }
    if (silent >= 20) starts.push_back(pcm.PlayedAtUs(i));
    silent = 0;
  }
  return starts;
}

}  // namespace sound_test
