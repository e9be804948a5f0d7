/*
 * Keeps the last frame taken and the blink phase it was last drawn in, to tell when drawing again
 * would change the picture.
 */
#include "host/vga/vga_picture.h"

#include <algorithm>

#include "host/vga/frame_raster.h"

namespace host {

bool VgaPicture::Take(const pc::Frame& frame) {
  if (frame_ && *frame_ == frame) return false;
  frame_ = frame;
  blinking_ = WhatBlinks(frame);
  return true;
}

bool VgaPicture::BlinkChanged(int64_t now) const {
  return frame_ && ShowsDifferently(blinking_, BlinkPhaseAt(now), drawnPhase_);
}

int64_t VgaPicture::NextChange(int64_t now, int64_t wake) const {
  return blinking_.Any() ? std::min(wake, NextBlinkChange(now)) : wake;
}

// A frame must have been taken before: the optional is read unchecked.
Image VgaPicture::Draw(const Cp437Font& font, int64_t now) {
  drawnPhase_ = BlinkPhaseAt(now);
  return RasterFrame(*frame_, font, drawnPhase_);
}

}  // namespace host
