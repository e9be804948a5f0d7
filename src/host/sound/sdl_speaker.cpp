/*
 * Plays the speaker's tones through an SDL audio device. Tone queues changes in the schedule on
 * the caller's thread, and Callback renders them on SDL's; mutex_ guards what the two share.
 * Before each block WaitForTurn holds the callback back until pace_ calls it due. Open leaves the
 * device paused, so nothing is rendered before Start.
 */
#include "host/sound/sdl_speaker.h"

#include "host/sound/quiet_stderr.h"

#include <SDL.h>

namespace sound {

std::unique_ptr<SdlSpeaker> SdlSpeaker::Open(int64_t nowUs) {
  const host::QuietStderr quiet;  // audio libraries complain when they find no device
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<SdlSpeaker> speaker(new SdlSpeaker(nowUs));
  SDL_AudioSpec want{}, have{};
  want.freq = ToneSynth::kSampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 512;
  want.callback = &SdlSpeaker::Callback;
  want.userdata = speaker.get();
  speaker->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (speaker->device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return speaker;
}

SdlSpeaker::~SdlSpeaker() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so that a callback between testing its condition and going to sleep
    // cannot miss it.
    stopping_ = true;
  }
  wake_.notify_all();  // SDL closes the device only once the callback has returned
  // Zero after a failed Open, which has already given the subsystem back itself.
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSpeaker::Start() { SDL_PauseAudioDevice(device_, 0); }

void SdlSpeaker::Tone(int64_t atUs, double hertz) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    schedule_.Add(atUs, hertz);
    toneCame_ = true;
  }
  wake_.notify_all();
}

void SdlSpeaker::WaitForTurn(std::unique_lock<std::mutex>& lock) {
  for (;;) {
    const int64_t now = clock_.Now();
    const int64_t due = pace_.Due(now, schedule_.AtRest());
    if (stopping_ || due <= now) return;
    if (due == CallbackPace::kUntilNextTone) {
      toneCame_ = false;
      wake_.wait(lock, [this] { return stopping_ || toneCame_; });
      // The device plays on from now: the next tone lands at its own time, not after the pause.
      schedule_.Resume(clock_.Now());
    } else {
      // A tone does not cut this wait short: it is already in the schedule when the block is
      // rendered.
      wake_.wait_until(lock, clock_.TimePoint(due), [this] { return stopping_; });
    }
  }
}

void SdlSpeaker::Callback(void* self, uint8_t* stream, int length) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  const size_t count = static_cast<size_t>(length) / 2;
  std::unique_lock<std::mutex> lock(speaker->mutex_);
  speaker->WaitForTurn(lock);
  const int64_t now = speaker->clock_.Now();
  speaker->schedule_.Fill(now, reinterpret_cast<int16_t*>(stream), count);
  // The block's length in microseconds, rounded down: 512 samples give 11609.
  speaker->pace_.Fed(now, static_cast<int64_t>(count) * 1'000'000 / ToneSynth::kSampleRate);
}

}  // namespace sound
