/*
 * Holds a run's sound outputs, a device and a WAV recording, from opening to the end. Either may
 * be absent, and Outputs lists those present. Finish closes both, after which Failure and Notice
 * have the final word on what went wrong.
 */
#include "host/sound/speakers.h"

#include <cstdio>

#include "host/sound/alsa_speaker.h"
#include "host/sound/deferred_speaker.h"
#include "host/sound/quiet_stderr.h"
#include "host/sound/sdl_speaker.h"
#include "host/sound/wav_file.h"

namespace sound {

namespace {

// "1:02:03.4" of sound.
std::string Duration(uint64_t samples) {
  // 164,201,940 samples are 37,234 tenths, so 3723 whole seconds, shown as "1:02:03.4". Tenths are
  // cut, not rounded.
  const uint64_t tenths = samples * 10 / ToneSynth::kSampleRate;
  const uint64_t seconds = tenths / 10;
  char text[40];
  std::snprintf(text, sizeof text, "%llu:%02llu:%02llu.%llu", static_cast<unsigned long long>(seconds / 3600),
                static_cast<unsigned long long>(seconds / 60 % 60), static_cast<unsigned long long>(seconds % 60),
                static_cast<unsigned long long>(tenths % 10));
  return text;
}

std::unique_ptr<DeviceSpeaker> OpenAnyDevice(int64_t nowUs) {
  // A null from ALSA falls through to SDL, whose null means no device at all.
  if (std::unique_ptr<DeviceSpeaker> alsa = AlsaSpeaker::Open(nowUs)) return alsa;
  return SdlSpeaker::Open(nowUs);
}

}  // namespace

bool Speakers::OpenWav(const std::string& path, std::string& error) {
  std::unique_ptr<WavFile> file = WavFile::Open(path, error);
  if (!file) return false;
  auto wav = std::make_unique<WavWriter>(std::move(file));
  // wav_ is set only once the header is out; until then a failure is told through `error` alone
  // and Outputs lists no recording.
  if (!wav->Start(error)) return false;
  wavPath_ = path;
  wav_ = std::move(wav);
  return true;
}

void Speakers::OpenDevice(int64_t nowUs, AudioDevice device) {
  switch (device) {
    case AudioDevice::kNone: return;
    case AudioDevice::kAny: device_ = std::make_unique<DeferredSpeaker>(nowUs, &OpenAnyDevice); return;
  }
}

// The pointers are borrowed: the device's dangles once Finish has run.
std::vector<SpeakerOutput*> Speakers::Outputs() {
  std::vector<SpeakerOutput*> outputs;
  if (device_) outputs.push_back(device_.get());
  if (wav_) outputs.push_back(wav_.get());
  return outputs;
}

void Speakers::Finish(int64_t nowUs) {
  if (device_) {
    // Close and GaveUp are asked before the reset, which destroys the object that answers.
    deviceLeftBehind_ = !device_->Close();
    if (device_->GaveUp())
      notice_ = "the sound device did not open within " + std::to_string(DeferredSpeaker::kOpenBudgetUs / 1'000'000) +
                " s: the run went on without sound";
    device_.reset();
    // Its thread may be held in a library that quieted stderr for what it says while probing.
    if (deviceLeftBehind_) host::QuietStderr::EndAll();
  }
  // wav_ is kept after this, as Failure still reads its reason and sample count.
  if (wav_) wav_->Finish(nowUs);
}

std::string Speakers::Failure() const {
  if (!wav_ || wav_->Failure().empty()) return {};
  return "the recording to '" + wavPath_ + "' stopped after " + Duration(wav_->Samples()) +
         " of sound: " + wav_->Failure();
}

}  // namespace sound
