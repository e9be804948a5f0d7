#pragma once
// A WAV file's bytes on a path: a regular file, which is rewound to fix its header, or anything
// else (a pipe, a device), which is written straight through.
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

  bool CanSeek() const override { return seekable_; }
  size_t Append(const uint8_t* data, size_t size, std::string& error) override;
  bool Rewrite(const uint8_t* data, size_t size, std::string& error) override;

 private:
  WavFile(int fd, bool seekable) : fd_(fd), seekable_(seekable) {}

  int fd_;
  bool seekable_;
};

}  // namespace sound
