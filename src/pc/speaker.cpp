/*
 * Rounds a pitch to one the timer can make and stamps it for the host.
 */
#include "pc/speaker.h"

#include <algorithm>

#include "pc/bios_clock.h"

namespace pc {

void Speaker::Sound(uint32_t hertz) {
  if (hertz == 0) {
    NoSound();
    return;
  }
  // 440 Hz gives divisor 2711, so about 440.13 Hz; the clamp keeps the divisor from reaching 0.
  const int64_t divisor = std::clamp<int64_t>(kTimerHz / hertz, 1, 65535);
  host_.Speaker(waits_.SpeakerChange(), static_cast<double>(kTimerHz) / static_cast<double>(divisor));
}

void Speaker::NoSound() { host_.Speaker(waits_.SpeakerChange(), 0.0); }

}  // namespace pc
