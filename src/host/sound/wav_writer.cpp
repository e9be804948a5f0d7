/*
 * Turns host times in microseconds into a sample count and writes the speaker's sound up to it in
 * blocks. Start must succeed first, since the writer begins stopped and renders nothing until
 * then. A short write or a failed header update ends the recording for good, and the first reason
 * is the one kept.
 */
#include "host/sound/wav_writer.h"

#include <algorithm>
#include <cstring>

namespace sound {

namespace {

constexpr size_t kHeaderBytes = 44;

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, static_cast<uint16_t>(v));
  Put16(p + 2, static_cast<uint16_t>(v >> 16));
}

// The RIFF size leaves out its own first 8 bytes, hence 36 of the 44: one second, 44100 samples,
// gives 88200 data bytes and a RIFF size of 88236.
std::array<uint8_t, kHeaderBytes> Header(uint64_t samples) {
  std::array<uint8_t, kHeaderBytes> h{};
  const auto dataBytes = static_cast<uint32_t>(samples * 2);
  std::memcpy(h.data(), "RIFF", 4);
  Put32(&h[4], 36 + dataBytes);
  std::memcpy(&h[8], "WAVEfmt ", 8);
  Put32(&h[16], 16);
  Put16(&h[20], 1);  // PCM
  Put16(&h[22], 1);  // mono
  Put32(&h[24], ToneSynth::kSampleRate);
  Put32(&h[28], ToneSynth::kSampleRate * 2);
  Put16(&h[32], 2);
  Put16(&h[34], 16);
  std::memcpy(&h[36], "data", 4);
  Put32(&h[40], dataBytes);
  return h;
}

}  // namespace

WavWriter::WavWriter(std::unique_ptr<WavSink> sink) : sink_(std::move(sink)) {}

bool WavWriter::Start(std::string& error) {
  const auto header = Header(sink_->CanSeek() ? 0 : kMostSamples);
  if (sink_->Append(header.data(), header.size(), error) != header.size()) return false;
  stopped_ = false;
  return true;
}

void WavWriter::RenderUntil(int64_t atUs) {
  if (stopped_ || atUs <= 0) return;
  // Counted from time zero, not from the last call, so rounding does not add up: ten steps of 1000
  // us reach 441 samples, not 440.
  const uint64_t target = std::min(static_cast<uint64_t>(atUs) * ToneSynth::kSampleRate / 1'000'000, kMostSamples);
  if (target <= samples_) return;
  while (samples_ < target)
    if (!WriteBlock(static_cast<size_t>(std::min<uint64_t>(kBlockSamples, target - samples_)))) return;
  if (!FixHeader()) return;
  if (samples_ == kMostSamples) Stop("it reached the largest size a WAV file can have");
}

bool WavWriter::WriteBlock(size_t count) {
  if (synth_.AtRest()) {
    // Silence costs no synthesis: the block's bytes stay zero.
    if (!bytesSilent_) std::fill(bytes_.begin(), bytes_.end(), 0);
    bytesSilent_ = true;
  } else {
    std::array<int16_t, kBlockSamples> samples;
    synth_.Render(samples.data(), count);
    for (size_t i = 0; i < count; ++i) Put16(&bytes_[i * 2], static_cast<uint16_t>(samples[i]));
    bytesSilent_ = false;
  }
  std::string error;
  const size_t written = sink_->Append(bytes_.data(), count * 2, error);
  samples_ += written / 2;
  if (written == count * 2) return true;
  // A seekable file's header is first made to cover the samples that did arrive; if that fails
  // too, its error is the one kept.
  FixHeader();
  Stop(error);
  return false;
}

bool WavWriter::FixHeader() {
  if (!sink_->CanSeek()) return true;
  const auto header = Header(samples_);
  std::string error;
  if (sink_->Rewrite(header.data(), header.size(), error)) return true;
  Stop(error);
  return false;
}

void WavWriter::Stop(const std::string& why) {
  if (!stopped_) failure_ = why;
  stopped_ = true;
}

void WavWriter::Tone(int64_t atUs, double hertz) {
  // The time up to the change belongs to the old tone, so it is rendered before the new one is
  // set.
  RenderUntil(atUs);
  synth_.SetTone(hertz);
}

void WavWriter::Finish(int64_t atUs) {
  synth_.SetTone(0.0);
  RenderUntil(atUs);
  if (std::string error; !stopped_ && !sink_->Complete(error)) Stop(error);
  stopped_ = true;
  sink_.reset();
}

}  // namespace sound
