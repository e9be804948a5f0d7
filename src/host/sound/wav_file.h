#pragma once
// A WAV file's bytes on a path: a regular file, which is rewound to fix its header, or anything
// else (a pipe, a device), which is written straight through. Such a stream is never waited on:
// what its reader does not take at once is held, and a reader more than kMostBehindBytes behind
// (one that has stopped reading) fails the recording, so that it never holds up the run.
#include <memory>
#include <string>

#include "host/sound/wav_sink.h"

namespace sound {

class WavFile : public WavSink {
 public:
  // Creates or truncates the file; nullptr with `error` set when it cannot be opened for writing.
  static std::unique_ptr<WavFile> Open(const std::string& path, std::string& error);
  ~WavFile() override;
  WavFile(const WavFile&) = delete;
  WavFile& operator=(const WavFile&) = delete;

  // Two seconds of sound.
  static constexpr size_t kMostBehindBytes = 2 * 44'100 * 2;
  // How long the end waits for a stream's reader to take what is held.
  static constexpr int kCompleteMs = 50;

  bool CanSeek() const override { return seekable_; }
  size_t Append(const uint8_t* data, size_t size, std::string& error) override;
  bool Rewrite(const uint8_t* data, size_t size, std::string& error) override;
  bool Complete(std::string& error) override;

 private:
  WavFile(int fd, bool seekable) : fd_(fd), seekable_(seekable) {}
  // Writes what the stream takes of `held_` now; false with `error` set when the write fails.
  bool Deliver(std::string& error);

  int fd_;
  bool seekable_;
  std::string held_;  // a stream's bytes its reader has not taken yet
};

}  // namespace sound
