#include "host/common/shown_cells.h"

#include <gtest/gtest.h>

#include "app/main_sequence.h"
#include "host/headless/session.h"
#include "host/headless/whole_run.h"

namespace {

// Working out only the changed cells gives what working out the whole frame gives, frame after
// frame of a whole run: its fades change the DAC, its windows and menus change a few cells.
TEST(ShownCells, AFrameShownAfterTheLastIsShownAsAWhole) {
  headless::Session s;
  headless::ScriptWholeRun(s.host, "mixed");
  s.Run(RunNumora);
  const auto& frames = s.host.Frames();
  ASSERT_GT(frames.size(), 20u);
  for (const host::ColourDepth depth :
       {host::ColourDepth::kTrueColour, host::ColourDepth::kIndexed256, host::ColourDepth::kAnsi16}) {
    for (size_t i = 1; i < frames.size(); ++i) {
      const pc::Frame& before = frames[i - 1].frame;
      const pc::Frame& frame = frames[i].frame;
      ASSERT_TRUE(host::ShowFrameAfter(before, host::ShowFrame(before, depth), frame, depth) ==
                  host::ShowFrame(frame, depth))
          << "frame " << i << " at " << frames[i].at << " us";
    }
  }
}

}  // namespace
