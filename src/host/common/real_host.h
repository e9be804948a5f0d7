#pragma once
// What every host people use shares: the machine's clock, the speaker sent to every output, and
// the program's standard output kept for its end.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/sound/speaker_output.h"
#include "pc/host.h"

namespace host {

class RealHost : public pc::Host {
 public:
  void AddSpeaker(sound::SpeakerOutput* output) { speakers_.push_back(output); }

  int64_t Now() override;
  void Speaker(int64_t at, double hertz) override;
  void StandardOutput(std::string_view text) override { output_.append(text); }

  const std::string& Output() const { return output_; }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  std::vector<sound::SpeakerOutput*> speakers_;
  std::string output_;
};

}  // namespace host
