/*
 * Boots the program on a simulated PC for one adapter after another and compares what start-up
 * found with a table: display type, text memory segment, colour, rows and cursor shape. The
 * session has to exist before StartUp runs, since it supplies the machine that StartUp examines.
 */
#include <gtest/gtest.h>

#include "app/startup.h"
#include "support/session.h"
#include "ui/screen/display_info.h"
#include "ui/screen/screen.h"

namespace {

struct DisplayCase {
  pc::Adapter adapter;
  uint8_t startMode;
  DisplayType type;
  uint16_t segment;
  bool colour;
  uint8_t cursorStart;  // what RestoreCursor gives
};

TEST(DisplayInfo, EachAdapterIsFoundWithItsMemoryColourAndCursor) {
  // The last row repeats the first adapter but starts in mode 2: type and segment stay those of a
  // colour VGA, while IsColour turns false.
  const DisplayCase cases[] = {
      {pc::Adapter::VgaColour, 0, DisplayVGAColour, 0xB800, true, 13},
      {pc::Adapter::VgaMono, 0, DisplayVGAMono, 0xB000, false, 13},
      {pc::Adapter::EgaColour, 0, DisplayEGAColour, 0xB800, true, 5},
      {pc::Adapter::EgaMono, 0, DisplayEGAMono, 0xB000, false, 11},
      {pc::Adapter::McgaColour, 0, DisplayMCGAColour, 0xB800, true, 13},
      {pc::Adapter::McgaMono, 0, DisplayMCGAMono, 0xB800, false, 13},
      {pc::Adapter::Cga, 0, DisplayCGA, 0xB800, true, 5},
      {pc::Adapter::Mda, 0, DisplayMono, 0xB000, false, 11},
      {pc::Adapter::VgaColour, 2, DisplayVGAColour, 0xB800, false, 13},
  };
  for (const DisplayCase& c : cases) {
    pc::MachineConfig config;
    config.adapter = c.adapter;
    config.startMode = c.startMode;
    support::Session s(config);
    StartUp();
    SCOPED_TRACE(static_cast<int>(c.type));
    EXPECT_EQ(DisplayInfo.Type(), c.type);
    EXPECT_EQ(DisplayInfo.MemorySegment(), c.segment);
    EXPECT_EQ(DisplayInfo.IsColour(), c.colour);
    EXPECT_EQ(DisplayInfo.Rows(), 25);
    // Hiding first makes the later check for a visible cursor depend on RestoreCursor.
    MainScreen.HideCursor();
    MainScreen.RestoreCursor();
    EXPECT_EQ(MainScreen.CursorStart(), c.cursorStart);
    EXPECT_EQ(MainScreen.CursorEnd(), c.cursorStart + 1);
    EXPECT_FALSE(s.pc.MakeFrame().cursor.hidden);
  }
}

TEST(DisplayInfo, FiftyRowsOnAVgaGiveAnEightLineCell) {
  pc::MachineConfig config;
  config.rows = 50;
  support::Session s(config);
  StartUp();
  EXPECT_EQ(DisplayInfo.Rows(), 50);
  EXPECT_EQ(MainScreen.Depth(), 50);
  MainScreen.RestoreCursor();
  EXPECT_EQ(MainScreen.CursorStart(), 5);
}

}  // namespace
