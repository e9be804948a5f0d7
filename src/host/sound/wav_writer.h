#pragma once
// Writes what the speaker plays, as it plays, to a 16-bit mono PCM WAV file whose header is
// brought up to date after every write, so that the file is valid however the program ends.
#include <cstdint>
#include <string>

#include "host/sound/speaker_output.h"
#include "host/sound/tone_synth.h"

namespace sound {

class WavWriter : public SpeakerOutput {
 public:
  // Opens (creates or truncates) the file; false with `error` set when it cannot.
  bool Open(const std::string& path, std::string& error);
  ~WavWriter() override;

  void Tone(int64_t atUs, double hertz) override;
  // Writes up to `atUs` and closes the file.
  void Finish(int64_t atUs);

 private:
  void RenderUntil(int64_t atUs);
  void WriteHeader();

  int fd_ = -1;
  ToneSynth synth_;
  uint64_t samples_ = 0;
};

}  // namespace sound
