#include "host/sound/deferred_speaker.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>

#include "host/sound/device_schedule.h"
#include "host/sound/host_clock.h"

namespace sound {

struct DeferredSpeaker::Shared {
  explicit Shared(int64_t nowUs) : clock(nowUs), startUs(nowUs) {}

  struct Change {
    int64_t atUs;
    double hertz;
  };

  HostClock clock;
  int64_t startUs;
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Change> pending;
  bool opening = true;
  bool givenUp = false;  // the device came too late, or never
  bool ending = false;   // the run is over: the device is to be closed
  bool closed = false;   // the thread has nothing left to do
  std::unique_ptr<DeviceSpeaker> device;
};

// On the device's thread: opens, hands the device over unless it came too late, and closes it
// when the run ends. Nothing here is waited for by the run.
void DeferredSpeaker::OpenAndClose(const std::shared_ptr<Shared>& shared, const Opener& open) {
  auto& s = *shared;
  std::unique_ptr<DeviceSpeaker> device = open(s.clock.Now());
  std::unique_lock<std::mutex> lock(s.mutex);
  s.opening = false;
  if (device && !s.givenUp && !s.ending) {
    for (const auto& change : s.pending) device->Tone(change.atUs, change.hertz);
    device->Start();
    s.device = std::move(device);
  }
  s.pending.clear();
  if (device) {
    lock.unlock();
    device.reset();
    lock.lock();
  }
  s.changed.wait(lock, [&s] { return s.ending; });
  std::unique_ptr<DeviceSpeaker> last = std::move(s.device);
  lock.unlock();
  last.reset();
  lock.lock();
  s.closed = true;
  s.changed.notify_all();
}

DeferredSpeaker::DeferredSpeaker(int64_t nowUs, Opener open) : shared_(std::make_shared<Shared>(nowUs)) {
  thread_ = std::thread([shared = shared_, open = std::move(open)] { OpenAndClose(shared, open); });
}

DeferredSpeaker::~DeferredSpeaker() { Close(); }

bool DeferredSpeaker::Close() {
  if (closed_) return true;
  closed_ = true;
  std::unique_lock<std::mutex> lock(shared_->mutex);
  Shared& s = *shared_;
  s.ending = true;
  s.changed.notify_all();
  // An open still under way may never return: the thread closes what it opens by itself.
  bool done = false;
  if (s.opening) {
    if (s.clock.Now() - s.startUs >= kOpenBudgetUs) s.givenUp = true;
  } else {
    done = s.changed.wait_for(lock, std::chrono::microseconds(kCloseBudgetUs), [&s] { return s.closed; });
  }
  lock.unlock();
  if (done)
    thread_.join();
  else
    thread_.detach();
  return done;
}

bool DeferredSpeaker::GaveUp() const {
  const std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->givenUp;
}

void DeferredSpeaker::Tone(int64_t atUs, double hertz) {
  const std::lock_guard<std::mutex> lock(shared_->mutex);
  Shared& s = *shared_;
  if (s.device) {
    s.device->Tone(atUs, hertz);
    return;
  }
  if (!s.opening || s.givenUp) return;  // no device: silence
  if (atUs - s.startUs >= kOpenBudgetUs) {
    s.givenUp = true;
    s.pending.clear();
    return;
  }
  // Tones come as their times do, so the device opens after this one's time: a tone whose
  // sample comes before its first is overdue, and only the last of those still counts.
  while (s.pending.size() >= 2 && s.pending[1].atUs + DeviceSchedule::kLatencyUs <= atUs) s.pending.pop_front();
  s.pending.push_back({atUs, hertz});
}

size_t DeferredSpeaker::Pending() const {
  const std::lock_guard<std::mutex> lock(shared_->mutex);
  return shared_->pending.size();
}

}  // namespace sound
