#include "host/sound/speakers.h"

namespace sound {

bool Speakers::OpenWav(const std::string& path, std::string& error) {
  wavOpen_ = wav_.Open(path, error);
  return wavOpen_;
}

void Speakers::OpenDevice(int64_t nowUs, bool mute) {
  if (!mute) device_ = SdlSpeaker::Open(nowUs);
}

std::vector<SpeakerOutput*> Speakers::Outputs() {
  std::vector<SpeakerOutput*> outputs;
  if (device_) outputs.push_back(device_.get());
  if (wavOpen_) outputs.push_back(&wav_);
  return outputs;
}

void Speakers::Finish(int64_t nowUs) {
  device_.reset();
  if (wavOpen_) wav_.Finish(nowUs);
  wavOpen_ = false;
}

}  // namespace sound
