#include "host/vga/blink_timing.h"

#include <gtest/gtest.h>

#include "support/vga_frame.h"

namespace {

using host::BlinkPhaseAt;
using host::NextBlinkChange;

// At 70.086 frames a second the cursor shows for 8 frames (114.1 ms) and blinking text for 16.
TEST(BlinkTiming, TheCursorChangesEveryEightFramesAndTextEverySixteen) {
  EXPECT_EQ(BlinkPhaseAt(0), (host::BlinkPhase{true, true}));
  EXPECT_EQ(BlinkPhaseAt(114'000), (host::BlinkPhase{true, true}));
  EXPECT_EQ(BlinkPhaseAt(114'200), (host::BlinkPhase{true, false}));
  EXPECT_EQ(BlinkPhaseAt(228'400), (host::BlinkPhase{false, true}));
  EXPECT_EQ(BlinkPhaseAt(342'500), (host::BlinkPhase{false, false}));
  EXPECT_EQ(BlinkPhaseAt(456'700), (host::BlinkPhase{true, true}));

  // Each change is found, and lands where the phase really is the new one.
  int64_t t = 0;
  for (int i = 0; i < 200; ++i) {
    const int64_t next = NextBlinkChange(t);
    ASSERT_GT(next, t);
    EXPECT_NE(BlinkPhaseAt(next), BlinkPhaseAt(next - 2)) << next;
    EXPECT_NEAR(static_cast<double>(next), (i + 1) * 8 * 1e6 / 70.086, 2.0);
    t = next;
  }
}

TEST(BlinkTiming, OnlyBlinkingAttributesAndAVisibleCursorBlink) {
  pc::Frame frame = support::VgaFrame();
  EXPECT_FALSE(host::WhatBlinks(frame).Any());
  support::Put(frame, 5, 5, "x", 0x8E);
  EXPECT_TRUE(host::WhatBlinks(frame).text);
  frame.blinkEnabled = false;  // bit 7 is a bright background then
  EXPECT_FALSE(host::WhatBlinks(frame).text);
  frame.cursor = {.column = 1, .row = 1, .start = 13, .end = 14, .hidden = false};
  EXPECT_TRUE(host::WhatBlinks(frame).cursor);
  frame.cursor.start = 15;  // below its end line: no cursor shows
  EXPECT_FALSE(host::WhatBlinks(frame).cursor);

  const host::Blinking cursorOnly{.text = false, .cursor = true};
  EXPECT_FALSE(host::ShowsDifferently(cursorOnly, {true, true}, {false, true}));
  EXPECT_TRUE(host::ShowsDifferently(cursorOnly, {true, true}, {true, false}));
}

}  // namespace
