#pragma once
// What a host gives the PC: the clock, input, presentation and sound.
#include <cstdint>
#include <limits>
#include <string_view>

#include "pc/seam/frame.h"
#include "pc/seam/machine_port.h"

namespace pc {

constexpr int64_t kForever = std::numeric_limits<int64_t>::max();
// A speaker change is stamped with the time the PC meant it, which is never more than this
// before Now(): what is older than that an output may write out for good.
constexpr int64_t kSpeakerStampLag = 50'000;

class Host {
 public:
  virtual ~Host() = default;

  // Microseconds since the PC was switched on.
  virtual int64_t Now() = 0;
  // Blocks until `deadline` (kForever: no deadline) or until input arrives, delivering any
  // input to the PC's devices. May return early; callers loop.
  virtual void Wait(MachinePort& pc, int64_t deadline) = 0;
  // The display as it stands, handed over before the PC waits.
  virtual void Present(const Frame& frame) = 0;
  // The speaker: a tone of `hertz` (0 = off) from time `at` (see kSpeakerStampLag).
  virtual void Speaker(int64_t at, double hertz) = 0;
  // Bytes the program writes to its standard output (they also appear on the screen).
  virtual void StandardOutput(std::string_view text) { (void)text; }
};

}  // namespace pc
