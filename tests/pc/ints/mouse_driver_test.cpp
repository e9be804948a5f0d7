/*
 * Drives the mouse driver through int 33h as a program does and compares its answers with what the
 * machine or the scripted host was fed. The helper loads AX and BX, so a test picks a function
 * number and reads the returned registers. Function 0 resets the driver before moves and presses
 * are fed in; the pointer's looks are read from video memory at B800.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rt/runtime.h"
#include "support/session.h"

namespace {

rt::Regs Mouse(uint16_t function, uint16_t bx = 0) {
  rt::Regs r;
  r.ax = function;
  r.bx = bx;
  rt::Intr(0x33, r);
  return r;
}

TEST(MouseDriver, ResetReportsTheButtonsAndCentresAHiddenPointer) {
  pc::MachineConfig c;
  c.mouse = pc::MouseKind::ThreeButtons;
  support::Session s(c);
  const rt::Regs r = Mouse(0);
  EXPECT_EQ(r.ax, 0xFFFF);
  EXPECT_EQ(r.bx, 3);
  const rt::Regs st = Mouse(3);
  // Positions count 8 units to a cell, so 320 / 8 = 40 and 96 / 8 = 12 name the middle cell of 80
  // by 25.
  EXPECT_EQ(st.cx, 320);
  EXPECT_EQ(st.dx, 96);
  EXPECT_FALSE(s.pc.Mouse()->PointerDrawn());
}

TEST(MouseDriver, PressAndReleaseCountsAreClearedWhenRead) {
  support::Session s;
  Mouse(0);
  s.pc.MouseMoveTo(80, 40);
  s.pc.MouseButtons(1);
  s.pc.MouseButtons(0);
  s.pc.MouseButtons(1);
  rt::Regs r = Mouse(5, 0);
  EXPECT_EQ(r.ax, 1);  // left still down
  EXPECT_EQ(r.bx, 2);
  EXPECT_EQ(r.cx, 80);
  EXPECT_EQ(r.dx, 40);
  EXPECT_EQ(Mouse(5, 0).bx, 0);
  // Releases have a count of their own, which the reads of function 5 left alone.
  EXPECT_EQ(Mouse(6, 0).bx, 1);
  EXPECT_EQ(Mouse(6, 0).bx, 0);
}

// A program polling the status sees every change a host hands over at once, in order and each
// where it happened; one that is not polling gets them as they come.
TEST(MouseDriver, APollingProgramSeesEachButtonChangeHandedOverAtOnce) {
  support::Session s;
  Mouse(0);
  s.host.MouseMove(100, 10, 5);
  s.host.MouseButtons(100, 1);
  s.host.MouseMove(100, 20, 6);
  s.host.MouseButtons(100, 0);
  s.host.MouseButtons(100, 2);
  s.host.MouseButtons(100, 0);
  std::vector<std::vector<int>> seen;  // buttons, column, row
  s.Run([&] {
    int last = 0;
    while (seen.size() < 4) {
      const rt::Regs r = Mouse(3);
      // The script counts cells from 1 and the driver units from 0: CX 72 gives 72 / 8 + 1 =
      // column 10.
      if (r.bx != last) seen.push_back({r.bx, r.cx / 8 + 1, r.dx / 8 + 1});
      last = r.bx;
    }
  });
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 10, 5}, {0, 20, 6}, {2, 20, 6}, {0, 20, 6}}));
  EXPECT_EQ(s.pc.Now(), 100'000);  // no time passed for it

  Mouse(5, 0);           // forget the presses so far
  s.pc.MouseButtons(1);  // nobody polls: taken at once
  s.pc.MouseButtons(0);
  EXPECT_EQ(Mouse(5, 0).bx, 1);
  EXPECT_EQ(Mouse(3).bx, 0);
}

TEST(MouseDriver, PositionsAreWholeCellsOnTheScreen) {
  support::Session s;
  Mouse(0);
  s.pc.MouseMoveTo(1000, -5);
  const rt::Regs r = Mouse(3);
  // 1000 is held to the last column, 79 * 8 = 632, and -5 to row 0.
  EXPECT_EQ(r.cx, 632);
  EXPECT_EQ(r.dx, 0);
}

TEST(MouseDriver, ThePointerInvertsItsCellAndPutsItBackWhenHiddenOrMoved) {
  support::Session s;
  uint8_t* cells = rt::MemPtr(0xB800, 0);
  cells[(2 * 80 + 3) * 2] = 'A';
  cells[(2 * 80 + 3) * 2 + 1] = 0x1E;
  Mouse(0);
  s.pc.MouseMoveTo(3 * 8, 2 * 8);
  Mouse(1);
  EXPECT_EQ(cells[(2 * 80 + 3) * 2], 'A');
  // 0x1E & 0x77 drops the bright bit, giving 0x16, and ^ 0x77 makes it 0x61.
  EXPECT_EQ(cells[(2 * 80 + 3) * 2 + 1], (0x1E & 0x77) ^ 0x77);
  s.pc.MouseMoveTo(0, 0);
  // Inverting a second time would give 0x16, so the old attribute itself has to come back.
  EXPECT_EQ(cells[(2 * 80 + 3) * 2 + 1], 0x1E);
  EXPECT_EQ(cells[1], 0x07 ^ 0x77);
  Mouse(2);
  EXPECT_EQ(cells[1], 0x07);
}

TEST(MouseDriver, TheHideCounterNeedsAShowForEveryHide) {
  support::Session s;
  Mouse(0);
  Mouse(1);
  Mouse(1);  // never past 0
  EXPECT_TRUE(s.pc.Mouse()->PointerDrawn());
  Mouse(2);
  Mouse(2);
  Mouse(1);
  // The two hides took the counter from 0 to -2; one show only brings it to -1.
  EXPECT_FALSE(s.pc.Mouse()->PointerDrawn());
  Mouse(1);
  EXPECT_TRUE(s.pc.Mouse()->PointerDrawn());
}

TEST(MouseDriver, TheMiddleButtonIsIgnoredOnATwoButtonMouse) {
  support::Session s;
  Mouse(0);
  s.pc.MouseButtons(4);
  EXPECT_EQ(Mouse(3).bx, 0);
}

TEST(MouseDriver, MachinesWithoutADriverHaveAnEmptyOrIretVector) {
  pc::MachineConfig none;
  none.mouse = pc::MouseKind::None;
  {
    support::Session s(none);
    // Vector 33h lies at 0x33 * 4 = 0xCC.
    EXPECT_EQ(rt::MemL(0, 0xCC), 0u);
  }
  pc::MachineConfig iret;
  iret.mouse = pc::MouseKind::IretVector;
  support::Session s(iret);
  // The segment is the word at 0xCE, the offset the one at 0xCC; 0xCF is the IRET opcode.
  EXPECT_EQ(rt::MemB(rt::MemW(0, 0xCE), rt::MemW(0, 0xCC)), 0xCF);
}

}  // namespace
