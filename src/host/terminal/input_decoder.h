#pragma once
// Terminal input bytes to BIOS keys and mouse reports. Pure: bytes and their arrival times in,
// events out; nothing is read or waited for here.
//
// Understands the xterm, rxvt, Linux console and PuTTY key sequences, SGR (1006) mouse reports,
// UTF-8, 8-bit meta and ESC-prefixed Alt. A sequence it does not know is dropped whole; one that
// is cut short waits for the rest until kEscapeTimeoutMs after its last byte, which is also how
// a lone Esc is told from the start of a sequence.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/input_events.h"

namespace term {

class InputDecoder {
 public:
  static constexpr int64_t kEscapeTimeoutMs = 25;

  // Bytes that arrived at nowMs. Anything still pending from before whose time is up is settled
  // first.
  std::vector<InputEvent> Feed(std::string_view bytes, int64_t nowMs);
  // Settles what is pending once its time is up.
  std::vector<InputEvent> Tick(int64_t nowMs);
  // When Tick should be called, if anything is pending.
  std::optional<int64_t> NextDeadline() const;

 private:
  void Take(uint8_t byte, std::vector<InputEvent>& out);
  void Settle(std::vector<InputEvent>& out);

  std::string pending_;
  bool skipping_ = false;  // inside an over-long sequence, dropping up to its final byte
  int64_t lastByteMs_ = 0;
};

}  // namespace term
