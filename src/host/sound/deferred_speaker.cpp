#include "host/sound/deferred_speaker.h"

#include "host/sound/device_schedule.h"

namespace sound {

DeferredSpeaker::DeferredSpeaker(int64_t nowUs, Opener open) : clock_(nowUs) {
  thread_ = std::thread(&DeferredSpeaker::OpenDevice, this, std::move(open));
}

DeferredSpeaker::~DeferredSpeaker() {
  thread_.join();
  device_.reset();
}

void DeferredSpeaker::OpenDevice(Opener open) {
  std::unique_ptr<DeviceSpeaker> device = open(clock_.Now());
  const std::lock_guard<std::mutex> lock(mutex_);
  opening_ = false;
  if (device) {
    for (const Change& change : pending_) device->Tone(change.atUs, change.hertz);
    device->Start();
    device_ = std::move(device);
  }
  pending_.clear();
}

void DeferredSpeaker::Tone(int64_t atUs, double hertz) {
  const std::lock_guard<std::mutex> lock(mutex_);
  if (device_) {
    device_->Tone(atUs, hertz);
    return;
  }
  if (!opening_) return;  // no device: silence
  // Tones come as their times do, so the device opens after this one's time: a tone whose
  // sample comes before its first is overdue, and only the last of those still counts.
  while (pending_.size() >= 2 && pending_[1].atUs + DeviceSchedule::kLatencyUs <= atUs) pending_.pop_front();
  pending_.push_back({atUs, hertz});
}

size_t DeferredSpeaker::Pending() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return pending_.size();
}

}  // namespace sound
