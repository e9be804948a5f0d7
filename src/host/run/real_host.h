#pragma once
// What every host people use shares: the machine's clock, the speaker sent to every output, and
// the program's standard output kept for its end.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/sound/speaker_output.h"
#include "pc/seam/host.h"

namespace host {

class RealHost : public pc::Host {
 public:
  void AddSpeaker(sound::SpeakerOutput* output) { speakers_.push_back(output); }

  int64_t Now() override;
  void Speaker(int64_t at, double hertz) override;
  void StandardOutput(std::string_view text) override { output_.append(text); }
  // Lets the speaker's outputs catch up with the time that has passed (a WAV file writes its
  // silence as it goes, not all at once at the next tone); answers when to do so next, which a
  // wait does not sleep past.
  int64_t KeepSoundUp(int64_t now);

  const std::string& Output() const { return output_; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::vector<sound::SpeakerOutput*> speakers_;
  int64_t nextSoundStep_ = 0;
  std::string output_;
};

}  // namespace host
