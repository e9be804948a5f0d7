#pragma once
// Where a run's speaker sound goes: the audio device unless muted, and a WAV file when asked for.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/sound/sdl_speaker.h"
#include "host/sound/wav_writer.h"

namespace sound {

class Speakers {
 public:
  // The WAV file, made before anything else so that a wrong name stops the run at once; false
  // with `error` set when it cannot be made.
  bool OpenWav(const std::string& path, std::string& error);
  // The audio device, unless `mute`; without one the sound goes nowhere.
  void OpenDevice(int64_t nowUs, bool mute);
  std::vector<SpeakerOutput*> Outputs();
  // Closes the device and completes the file at the host time `nowUs`.
  void Finish(int64_t nowUs);

 private:
  WavWriter wav_;
  bool wavOpen_ = false;
  std::unique_ptr<SdlSpeaker> device_;
};

}  // namespace sound
