#include "host/sound/wav_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

namespace sound {

namespace {

void Put16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
  Put16(p, static_cast<uint16_t>(v));
  Put16(p + 2, static_cast<uint16_t>(v >> 16));
}

bool WriteAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const uint8_t*>(data);
  while (size > 0) {
    const ssize_t n = ::write(fd, p, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool WavWriter::Open(const std::string& path, std::string& error) {
  fd_ = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd_ < 0) {
    error = std::strerror(errno);
    return false;
  }
  WriteHeader();
  return true;
}

WavWriter::~WavWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void WavWriter::WriteHeader() {
  std::array<uint8_t, 44> h{};
  const uint32_t dataBytes = static_cast<uint32_t>(samples_ * 2);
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
  if (::pwrite(fd_, h.data(), h.size(), 0) != static_cast<ssize_t>(h.size())) {
    ::close(fd_);
    fd_ = -1;
  }
}

void WavWriter::RenderUntil(int64_t atUs) {
  if (fd_ < 0 || atUs < 0) return;
  const auto target = static_cast<uint64_t>(atUs) * ToneSynth::kSampleRate / 1'000'000;
  if (target <= samples_) return;
  std::vector<int16_t> buffer(static_cast<size_t>(target - samples_));
  synth_.Render(buffer.data(), buffer.size());
  std::vector<uint8_t> bytes(buffer.size() * 2);
  for (size_t i = 0; i < buffer.size(); ++i) Put16(&bytes[i * 2], static_cast<uint16_t>(buffer[i]));
  if (::lseek(fd_, static_cast<off_t>(44 + samples_ * 2), SEEK_SET) < 0 || !WriteAll(fd_, bytes.data(), bytes.size())) {
    ::close(fd_);
    fd_ = -1;
    return;
  }
  samples_ = target;
  WriteHeader();
}

void WavWriter::Tone(int64_t atUs, double hertz) {
  RenderUntil(atUs);
  synth_.SetTone(hertz);
}

void WavWriter::Finish(int64_t atUs) {
  synth_.SetTone(0.0);
  RenderUntil(atUs);
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace sound
