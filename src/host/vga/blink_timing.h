#pragma once
// The VGA's blink in text mode, counted in frames at 70 Hz: the cursor shows for 8 frames and
// hides for 8, blinking text for 16 and 16.
#include <cstdint>

#include "host/vga/frame_raster.h"
#include "pc/seam/frame.h"

namespace host {

BlinkPhase BlinkPhaseAt(int64_t microseconds);

// The first time after `microseconds` at which either phase changes (every 8 frames).
int64_t NextBlinkChange(int64_t microseconds);

// What on this frame blinks: any cell's text, the cursor.
struct Blinking {
  bool text = false;
  bool cursor = false;
  bool Any() const { return text || cursor; }
};
Blinking WhatBlinks(const pc::Frame& frame);

// Whether a frame with this blinking looks different in the two phases.
bool ShowsDifferently(const Blinking& blinking, BlinkPhase a, BlinkPhase b);

}  // namespace host
