#include "host/sound/sdl_speaker.h"

#include <algorithm>

#include "host/common/quiet_stderr.h"

#include <SDL.h>

namespace sound {

namespace {
// Tones are scheduled this far behind the program's clock, so that each one lands at its own
// sample even though the device asks for samples in blocks.
constexpr int64_t kLatencyUs = 60'000;
}  // namespace

std::unique_ptr<SdlSpeaker> SdlSpeaker::Open(int64_t nowUs) {
  const host::QuietStderr quiet;  // audio libraries complain when they find no device
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return nullptr;
  std::unique_ptr<SdlSpeaker> speaker(new SdlSpeaker);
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
  speaker->startUs_ = nowUs;
  SDL_PauseAudioDevice(speaker->device_, 0);
  return speaker;
}

SdlSpeaker::~SdlSpeaker() {
  if (device_ != 0) {
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

void SdlSpeaker::Tone(int64_t atUs, double hertz) {
  const int64_t since = atUs - startUs_ + kLatencyUs;
  const uint64_t sample = since <= 0 ? 0 : static_cast<uint64_t>(since) * ToneSynth::kSampleRate / 1'000'000;
  const std::lock_guard<std::mutex> lock(mutex_);
  changes_.push_back({sample, hertz});
}

void SdlSpeaker::Callback(void* self, uint8_t* stream, int length) {
  static_cast<SdlSpeaker*>(self)->Fill(reinterpret_cast<int16_t*>(stream), static_cast<size_t>(length) / 2);
}

void SdlSpeaker::Fill(int16_t* out, size_t count) {
  const std::lock_guard<std::mutex> lock(mutex_);
  size_t done = 0;
  while (done < count) {
    size_t run = count - done;
    while (!changes_.empty() && changes_.front().sample <= rendered_) {
      synth_.SetTone(changes_.front().hertz);
      changes_.pop_front();
    }
    if (!changes_.empty()) run = std::min<size_t>(run, static_cast<size_t>(changes_.front().sample - rendered_));
    synth_.Render(out + done, run);
    done += run;
    rendered_ += run;
  }
}

}  // namespace sound
