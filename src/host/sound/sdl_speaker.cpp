/*
 * Lets SDL's audio thread pull samples: each callback reads the host clock and fills its block
 * from the schedule, which Tone adds to under the same mutex.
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
  // The destructor skips its cleanup when device_ is 0, so the subsystem is released here.
  if (speaker->device_ == 0) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  return speaker;
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) {
    // Closing ends the callbacks before the schedule and mutex they use are destroyed.
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSpeaker::Start() { SDL_PauseAudioDevice(device_, 0); }

void SdlSpeaker::Tone(int64_t atUs, double hertz) {
  const std::lock_guard<std::mutex> lock(mutex_);
  schedule_.Add(atUs, hertz);
}

void SdlSpeaker::Callback(void* self, uint8_t* stream, int length) {
  auto* speaker = static_cast<SdlSpeaker*>(self);
  // Read before a wait for the mutex could make it late.
  const int64_t now = speaker->clock_.Now();
  const std::lock_guard<std::mutex> lock(speaker->mutex_);
  // The length is in bytes: 1024 of them are 512 samples.
  speaker->schedule_.Fill(now, reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 2);
}

}  // namespace sound
