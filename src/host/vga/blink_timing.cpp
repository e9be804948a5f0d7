/*
 * Derives the blink phases from a time by counting whole frames, and tells whether a change of
 * phase would be visible. A caller can find what blinks with WhatBlinks, wait until
 * NextBlinkChange and redraw if ShowsDifferently. Nothing is stored, so phases depend on the time
 * alone.
 */
#include "host/vga/blink_timing.h"

#include <cmath>

#include "host/text/terminal_colours.h"

namespace host {
namespace {

constexpr double kFramesPerSecond = 70.086;  // 720x400 at 28.322 MHz
constexpr int64_t kCursorFrames = 8;

int64_t FrameAt(int64_t microseconds) {
  return static_cast<int64_t>(std::floor(static_cast<double>(microseconds) * kFramesPerSecond / 1e6));
}

int64_t StartOfFrame(int64_t frame) {
  // One microsecond more than the exact time, so that rounding never puts it in the frame before.
  return static_cast<int64_t>(std::ceil(static_cast<double>(frame) * 1e6 / kFramesPerSecond)) + 1;
}

}  // namespace

BlinkPhase BlinkPhaseAt(int64_t microseconds) {
  const int64_t frame = FrameAt(microseconds);
  // Frame 20 gives 20 / 16 = 1, text hidden, and 20 / 8 = 2, cursor shown.
  return {.text = (frame / (2 * kCursorFrames)) % 2 == 0, .cursor = (frame / kCursorFrames) % 2 == 0};
}

int64_t NextBlinkChange(int64_t microseconds) {
  // Always a later multiple of 8: frames 16 to 23 give 24.
  const int64_t next = (FrameAt(microseconds) / kCursorFrames + 1) * kCursorFrames;
  return StartOfFrame(next);
}

Blinking WhatBlinks(const pc::Frame& frame) {
  Blinking b;
  const pc::CursorState& c = frame.cursor;
  // The same conditions under which DrawCursor draws at least one line.
  b.cursor = !c.hidden && c.column < frame.columns && c.row < frame.rows && c.start <= c.end && c.start < 16;
  if (!frame.blinkEnabled) return b;
  for (int row = 0; row < frame.rows && !b.text; ++row)
    for (int column = 0; column < frame.columns && !b.text; ++column)
      b.text = LookOfAttribute(frame, frame.Attr(column, row)).blink;
  return b;
}

bool ShowsDifferently(const Blinking& blinking, BlinkPhase a, BlinkPhase b) {
  return (blinking.text && a.text != b.text) || (blinking.cursor && a.cursor != b.cursor);
}

}  // namespace host
