/*
 * Checks the copies between an off-screen Screen, the display and plain byte blocks: whole
 * screens, rectangles, snapshots and single cells. The fixture starts a machine and covers its
 * display with a pattern; a test then draws, copies and compares cells, mostly with a Frame taken
 * beforehand, so that a cell put in the wrong place shows. Several tests put the mouse pointer
 * inside the copied area, because the pointer changes the cell it stands on and a copy has to deal
 * with the cell beneath.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "rt/heap.h"
#include "rt/runtime.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/input/mouse_input.h"
#include "ui/screen/copies.h"
#include "ui/screen/screen.h"

namespace {

using support::AttributesAre;
using support::Picture;
using support::PictureIs;
using support::SameCells;

pc::MachineConfig WithRows(int rows) {
  pc::MachineConfig config;
  config.rows = rows;
  return config;
}

// The session is a member, so its machine exists before StartUp runs in the constructor's body.
class DisplayCopies : public ::testing::Test {
 protected:
  explicit DisplayCopies(int rows = 25) : s(WithRows(rows)) {
    StartUp();
    support::FillWithPattern(s.pc);
  }
  // Takes cells counted from 1 and gives the mouse 8 units per cell from 0: (3, 25) becomes (16,
  // 192).
  void PointerAt(int column, int row) {
    s.pc.MouseMoveTo((column - 1) * 8, (row - 1) * 8);
    MouseInput.Show();
  }
  support::Session s;
};

class FiftyRowDisplay : public DisplayCopies {
 protected:
  FiftyRowDisplay() : DisplayCopies(50) {}
};

TEST_F(FiftyRowDisplay, DisplayOfAnEightyByTwentyFiveScreenCopiesItsRowsOnly) {
  const pc::Frame before = s.pc.MakeFrame();
  Screen off;
  off.Init();
  off.Create(80, 25, 0x12);
  off.WriteAt(1, 25, 0x4F, "last row");
  // The pointer stands on the "s" of "last row", a cell the copy replaces. Hiding it afterwards
  // must uncover the new cell and not the old pattern.
  PointerAt(3, 25);
  Display(off);
  EXPECT_TRUE(MouseInput.Visible());
  MouseInput.Hide();
  EXPECT_TRUE(PictureIs(s.pc, 1, 25, 10, 25, "last row  \n"));
  EXPECT_TRUE(AttributesAre(s.pc, 1, 24, 2, 25, "1212\n4F4F\n"));
  EXPECT_TRUE(SameCells(before, s.pc.MakeFrame(), 1, 26, 80, 50));

  // The screen's writing area and cursor are handed over.
  uint8_t l, t, r, b;
  MainScreen.GetWritingArea(l, t, r, b);
  EXPECT_TRUE(MainScreen.WritingAreaActive());
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{1, 1, 80, 25}));
  const pc::Frame f = s.pc.MakeFrame();
  EXPECT_FALSE(f.cursor.hidden);
  EXPECT_EQ(f.cursor.start, 5);
  EXPECT_EQ(f.cursor.end, 6);
  off.Done(false);
}

TEST_F(DisplayCopies, ANarrowerScreenIsCopiedToTheTopLeftCorner) {
  const pc::Frame before = s.pc.MakeFrame();
  Screen off;
  off.Init();
  off.Create(30, 4, 0x2A);
  // The z is the 120th cell of the 30-wide buffer. Copied without regard to the two widths it
  // would land in column 40 of row 2 instead of column 30 of row 4.
  off.WriteAt(30, 4, 0x2A, "z");
  Display(off);
  EXPECT_TRUE(PictureIs(s.pc, 28, 3, 30, 4, "   \n  z\n"));
  EXPECT_TRUE(AttributesAre(s.pc, 1, 1, 1, 4, "2A\n2A\n2A\n2A\n"));
  EXPECT_TRUE(PictureIs(s.pc, 31, 1, 80, 4, Picture(before, 31, 1, 80, 4)));  // right of it
  EXPECT_TRUE(PictureIs(s.pc, 1, 5, 80, 25, Picture(before, 1, 5, 80, 25)));  // below it
  off.Done(false);
}

TEST_F(DisplayCopies, CopyToDisplayPlacesARectangleAndStaysOnTheDisplay) {
  Screen off;
  off.Init();
  off.Create(20, 5, 0x1F);
  off.WriteAt(1, 2, 0x1F, "abcdefghij");
  // Columns 2 to 8 of rows 2 and 3 are 7 by 2 cells, so from (10, 10) they reach (16, 11).
  CopyToDisplay(off, 2, 2, 8, 3, 10, 10);
  EXPECT_TRUE(PictureIs(s.pc, 10, 10, 16, 11, "bcdefgh\n       \n"));
  EXPECT_TRUE(AttributesAre(s.pc, 10, 10, 10, 11, "1F\n1F\n"));

  // An 80 by 25 display takes 4000 bytes, so these 160 are one row's worth just behind it. Placed
  // at column 75 of row 25, the 20 by 4 rectangle keeps 6 columns and 1 row.
  const std::vector<uint8_t> pastTheEnd(rt::MemPtr(0xB800, 4000), rt::MemPtr(0xB800, 4000) + 160);
  CopyToDisplay(off, 1, 2, 20, 5, 75, 25);  // right and bottom of the screen cut it
  EXPECT_TRUE(PictureIs(s.pc, 75, 25, 80, 25, "abcdef\n"));
  EXPECT_EQ(std::vector<uint8_t>(rt::MemPtr(0xB800, 4000), rt::MemPtr(0xB800, 4000) + 160), pastTheEnd);
  off.Done(false);
}

TEST_F(DisplayCopies, SaveAndRestoreGiveBackTheRectangleExactlyAlsoUnderThePointer) {
  const pc::Frame original = s.pc.MakeFrame();
  PointerAt(12, 6);
  const pc::Frame withPointer = s.pc.MakeFrame();
  ASSERT_FALSE(SameCells(original, withPointer));

  const uint32_t size = RectBytes(10, 5, 20, 8);
  ASSERT_EQ(size, 11u * 4 * 2);
  std::vector<uint8_t> block(size);
  SaveRect(10, 5, 20, 8, block.data());
  // Row after row, the cells as they are: not the pointer's inverted one.
  EXPECT_EQ(block[0], original.Char(9, 4));
  // Byte 26 starts the third cell of the second saved row, column 12 of row 6, where the pointer
  // stands. Frame counts from 0, so that cell is (11, 5) there.
  EXPECT_EQ(block[(11 * 1 + 2) * 2], original.Char(11, 5));
  EXPECT_EQ(block[(11 * 1 + 2) * 2 + 1], original.Attr(11, 5));
  EXPECT_EQ(block[size - 1], original.Attr(19, 7));

  MainScreen.FillArea(10, 5, 20, 8, 0x70, '#');
  RestoreRect(10, 5, 20, 8, block.data());
  EXPECT_TRUE(MouseInput.Visible());
  EXPECT_TRUE(SameCells(withPointer, s.pc.MakeFrame()));
  MouseInput.Hide();
  EXPECT_TRUE(SameCells(original, s.pc.MakeFrame()));
}

TEST_F(DisplayCopies, ARectangleReachingPastTheScreenKeepsItsLayoutAndCopiesOnlyWhatIsOnIt) {
  const pc::Frame original = s.pc.MakeFrame();
  // 6 columns by 4 rows make 48 bytes, though 3 by 2 cells lie on the display. The filler 0xEE
  // shows which bytes SaveRect left alone.
  std::vector<uint8_t> block(RectBytes(78, 24, 83, 27), 0xEE);
  SaveRect(78, 24, 83, 27, block.data());
  EXPECT_EQ(block[0], s.pc.MakeFrame().Char(77, 23));
  // Saved rows stay 6 cells apart, so row 25 begins at byte 12 and not at byte 6.
  EXPECT_EQ(block[6 * 2], s.pc.MakeFrame().Char(77, 24));
  EXPECT_EQ(block[3 * 2], 0xEE);  // column 81 is not on the screen
  MainScreen.FillArea(70, 20, 80, 25, 0x07, ' ');
  RestoreRect(78, 24, 83, 27, block.data());
  EXPECT_TRUE(PictureIs(s.pc, 78, 24, 80, 25, Picture(original, 78, 24, 80, 25)));
}

TEST_F(DisplayCopies, SnapshotDisplayCopiesCellsCursorAndWritingArea) {
  const uint32_t free = rt::MaxAvail();
  Screen copy;
  copy.Init();  // sets the console's window, so the cursor is placed after it
  MainScreen.SetWritingArea(11, 6, 40, 12);
  // Relative to the area's corner (11, 6), so the absolute place is (13, 7).
  MainScreen.MoveCursor(3, 2);
  PointerAt(1, 1);
  SnapshotDisplay(copy);
  EXPECT_EQ(copy.CursorColumn(), 13);  // absolute
  EXPECT_EQ(copy.CursorRow(), 7);
  SnapshotDisplay(copy);  // the first copy's buffer is given back
  EXPECT_EQ(rt::MaxAvail(), free - 4000);
  EXPECT_TRUE(MouseInput.Visible());
  MouseInput.Hide();
  pc::Frame copied = s.pc.MakeFrame();
  copied.cells.assign(copy.Buffer(), copy.Buffer() + 4000);
  EXPECT_TRUE(SameCells(s.pc.MakeFrame(), copied));
  EXPECT_EQ(copy.Width(), 80);
  EXPECT_EQ(copy.Depth(), 25);
  uint8_t l, t, r, b;
  copy.GetWritingArea(l, t, r, b);
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{11, 6, 40, 12}));
  copy.Done(false);
  EXPECT_EQ(rt::MaxAvail(), free);
}

// 3992 bytes are 8 short of the 4000 that an 80 by 25 copy needs. The exit code is 0 in spite of
// the error, so the printed line is what tells the failure.
TEST(SnapshotDisplay, TooLittleMemoryEndsTheProgramWithTheScreenError) {
  pc::MachineConfig config;
  config.heapBytes = 3992;
  support::Session s(config);
  const auto result = s.Run([] {
    StartUp();
    Screen copy;
    copy.Init();
    SnapshotDisplay(copy);
  });
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(s.host.Output(), "zizOVUV error: Not enough memory to initialize screen\r\n");
}

TEST_F(DisplayCopies, ReadAttributeAnswersTheDisplayCellInTheWritingArea) {
  MainScreen.SetWritingArea(20, 5, 60, 15);
  MainScreen.WriteAt(3, 2, 0x4E, "Q");  // absolute (22, 6)
  Screen off;                           // drawing elsewhere does not change what is read
  off.Init();
  off.Create(80, 25, 0x11);
  // The pointer sits on the very cell that is read, (20 + 3 - 1, 5 + 2 - 1), and the answer must
  // be the attribute beneath it.
  PointerAt(22, 6);
  EXPECT_EQ(ReadAttribute(3, 2), 0x4E);
  uint8_t attribute = 0, character = 0;
  ReadCell(3, 2, attribute, character);
  EXPECT_EQ(character, 'Q');
  EXPECT_EQ(attribute, 0x4E);
  MainScreen.ResetWritingArea();
  EXPECT_EQ(ReadAttribute(22, 6), 0x4E);
  EXPECT_EQ(ReadAttribute(81, 1), 0);
  off.Done(false);
}

}  // namespace
