#pragma once
// The PIT's channel 0 as a clock of 1193182 Hz: the BIOS tick count for the whole ticks, the
// channel's counter within a tick.
#include <cstdint>

namespace dos {

constexpr uint32_t kPitHz = 1193182;

// Channel 0 in mode 2 (same rate, a counter that runs down once a tick), and back to the
// BIOS's mode 3 at the end.
void StartPitClock();
void StopPitClock();

// PIT input clocks since the start, wrapping every hour; compare by signed difference.
uint32_t PitClock();

}  // namespace dos
