/*
 * Checks mouse calls on an emulated PC: hit testing needs a shown pointer, and without a usable
 * driver the pointer stays hidden and the outputs are predictable.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "app/startup.h"
#include "support/session.h"
#include "ui/input/mouse_input.h"

namespace {

TEST(MouseInput, WithinIsFalseWhileThePointerIsHidden) {
  support::Session s;
  StartUp();
  EXPECT_TRUE(MouseInput.Present());
  EXPECT_EQ(MouseInput.Buttons(), 2);
  EXPECT_FALSE(MouseInput.Within(1, 1, 80, 25));
  MouseInput.Show();
  EXPECT_TRUE(MouseInput.Within(1, 1, 80, 25));
  EXPECT_FALSE(MouseInput.Within(1, 1, 40, 12));  // the pointer starts at (41, 13)
}

TEST(MouseInput, NoDriverMeansHarmlessCallsAndACellOfOneOne) {
  for (auto kind : {pc::MouseKind::None, pc::MouseKind::IretVector}) {
    pc::MachineConfig config;
    config.mouse = kind;
    support::Session s(config);
    StartUp();
    EXPECT_FALSE(MouseInput.Present());
    MouseInput.Show();
    EXPECT_FALSE(MouseInput.Visible());
    // True and 9 differ from the expected answers, so the checks fail if Status leaves an argument
    // unwritten.
    bool l = true, m = true, r = true;
    uint8_t column = 9, row = 9;
    MouseInput.Status(l, m, r, column, row);
    EXPECT_FALSE(l || m || r);
    EXPECT_EQ(column, 1);
    EXPECT_EQ(row, 1);
    // Unlike Status, Position must leave its arguments untouched here.
    column = row = 7;
    MouseInput.Position(column, row);
    EXPECT_EQ(column, 7);
  }
}

}  // namespace
