#pragma once
// Where a WAV file's bytes go. A file can be rewound to bring the header up to date; a pipe
// cannot, so its header is written once, with the largest sizes the recording can reach.
#include <cstddef>
#include <cstdint>
#include <string>

namespace sound {

class WavSink {
 public:
  virtual ~WavSink() = default;
  // Whether Rewrite works.
  virtual bool CanSeek() const = 0;
  // Appends `size` bytes; answers how many were written, with `error` set when not all.
  virtual size_t Append(const uint8_t* data, size_t size, std::string& error) = 0;
  // Writes `size` bytes at the start; false with `error` set when that fails.
  virtual bool Rewrite(const uint8_t* data, size_t size, std::string& error) = 0;
  // Delivers what is still held back, before the sink is let go; false with `error` set when not all.
  virtual bool Complete(std::string& error) {
    (void)error;
    return true;
  }
};

}  // namespace sound
