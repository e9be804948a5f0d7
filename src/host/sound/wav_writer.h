#pragma once
// Writes what the speaker plays, as time passes, as a 16-bit mono PCM WAV. A file's header is
// brought up to date after every write, so that it is valid however the program ends; a stream's
// header says the largest size from the start. A write that fails, or the format's size limit,
// stops the recording there and is kept as its failure.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "host/sound/speaker_output.h"
#include "host/sound/tone_synth.h"
#include "host/sound/wav_sink.h"

namespace sound {

class WavWriter : public SpeakerOutput {
 public:
  // The most samples whose sizes fit the header's 32-bit fields: about 13.5 hours.
  static constexpr uint64_t kMostSamples = (0xFFFFFFFFull - 36) / 2;

  explicit WavWriter(std::unique_ptr<WavSink> sink);

  // Writes the header; false with `error` set when even that cannot be written.
  bool Start(std::string& error);
  void Tone(int64_t atUs, double hertz) override;
  void Reach(int64_t atUs) override { RenderUntil(atUs); }
  bool CatchesUp() const override { return true; }
  // Writes up to `atUs`, silent from there, and completes the file.
  void Finish(int64_t atUs);

  // Why the recording stopped early; empty while it goes on or when it ended as asked.
  const std::string& Failure() const { return failure_; }
  uint64_t Samples() const { return samples_; }

 private:
  static constexpr size_t kBlockSamples = 16384;

  void RenderUntil(int64_t atUs);
  bool WriteBlock(size_t count);
  bool FixHeader();
  void Stop(const std::string& why);

  std::unique_ptr<WavSink> sink_;
  ToneSynth synth_;
  uint64_t samples_ = 0;
  bool stopped_ = true;  // until started, and after a failure or the end
  std::string failure_;
  std::array<uint8_t, kBlockSamples * 2> bytes_{};
  bool bytesSilent_ = true;  // bytes_ holds zeros
};

}  // namespace sound
