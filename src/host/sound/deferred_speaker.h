#pragma once
// The audio device opened on a thread of its own, so that the run does not wait for it. Tones
// made meanwhile are kept, by host time, and handed to the device before it starts: those still
// within its latency play at their times, those too late only leave the tone they set. Tones
// that can no longer matter are let go as new ones come, so that a long open (or one that
// fails) keeps only a few.
//
// A device may never finish opening (a file plugin writing to a FIFO nobody reads, a device
// another program holds) or closing: the run never waits for it. A device that has not opened
// kOpenBudgetUs after the start is given up, and the run stays silent; at the end the device's
// thread is given kCloseBudgetUs to close it, and is otherwise left to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "host/sound/device_speaker.h"

namespace sound {

class DeferredSpeaker : public SpeakerOutput {
 public:
  // Opens a device at the host time it is called with; nullptr when there is none.
  using Opener = std::function<std::unique_ptr<DeviceSpeaker>(int64_t nowUs)>;

  static constexpr int64_t kOpenBudgetUs = 3'000'000;
  static constexpr int64_t kCloseBudgetUs = 30'000;

  // Starts opening at host time `nowUs`.
  DeferredSpeaker(int64_t nowUs, Opener open);
  // Close(), if it has not been called.
  ~DeferredSpeaker() override;
  DeferredSpeaker(const DeferredSpeaker&) = delete;
  DeferredSpeaker& operator=(const DeferredSpeaker&) = delete;

  void Tone(int64_t atUs, double hertz) override;

  // Ends the sound: the device closed within kCloseBudgetUs, or its thread (still opening or
  // closing) left to finish by itself. Answers false in that case.
  bool Close();
  // Whether the device was given up for not opening within kOpenBudgetUs.
  bool GaveUp() const;

  // The tones kept for the device while it opens.
  size_t Pending() const;

 private:
  struct Shared;  // with the device's thread, which may outlive the speaker
  static void OpenAndClose(const std::shared_ptr<Shared>& shared, const Opener& open);

  std::shared_ptr<Shared> shared_;
  std::thread thread_;
  bool closed_ = false;
};

}  // namespace sound
