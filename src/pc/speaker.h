#pragma once
// The speaker: the timer's channel 2 fed with its input clock divided by a whole number, each
// change stamped on the delays' timeline.
#include <cstdint>

#include "pc/seam/host.h"
#include "pc/wait/wait_loop.h"

namespace pc {

class Speaker {
 public:
  Speaker(Host& host, WaitLoop& waits) : host_(host), waits_(waits) {}

  void Sound(uint32_t hertz);  // fed with 1193182 div hertz; 0 is NoSound
  void NoSound();

 private:
  Host& host_;
  WaitLoop& waits_;
};

}  // namespace pc
