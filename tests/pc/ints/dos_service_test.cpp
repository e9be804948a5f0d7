/*
 * Checks the DOS memory service by allocating through int 21h and reading the answer from the
 * registers.
 */
#include <gtest/gtest.h>

#include "rt/runtime.h"
#include "support/session.h"

namespace {

rt::Regs Allocate(uint16_t paragraphs) {
  rt::Regs r;
  r.ax = 0x4800;
  r.bx = paragraphs;
  rt::Intr(0x21, r);
  return r;
}

TEST(DosMemory, BlocksComeOneAfterAnotherUntilTheVideoMemory) {
  support::Session s;
  const rt::Regs first = Allocate(0x18);
  EXPECT_FALSE(first.cf());
  EXPECT_EQ(first.ax, 0x7000);
  EXPECT_EQ(Allocate(0x10).ax, 0x7018);
  const rt::Regs tooMuch = Allocate(0x3000);
  EXPECT_TRUE(tooMuch.cf());
  EXPECT_EQ(tooMuch.ax, 8);              // not enough memory
  // The two blocks took 0x18 + 0x10 = 0x28 of the 0x3000 paragraphs from 0x7000 up to 0xA000.
  EXPECT_EQ(tooMuch.bx, 0x3000 - 0x28);  // the most there is
  EXPECT_FALSE(Allocate(tooMuch.bx).cf());
}

}  // namespace
