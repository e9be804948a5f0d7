/*
 * Checks with worked numbers that a PC screen is centred in the terminal, an odd spare cell going
 * to the right or below, and that mouse cells map back through that placement.
 */
#include "host/terminal/screen_placement.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(ScreenPlacement, CentresOrDoesNotFit) {
  EXPECT_EQ(PlaceScreen({80, 25}, 80, 25), (ScreenPlacement{0, 0, 80, 25, true}));
  EXPECT_EQ(PlaceScreen({101, 30}, 80, 25), (ScreenPlacement{10, 2, 80, 25, true}));
  EXPECT_FALSE(PlaceScreen({79, 25}, 80, 25).fits);
  EXPECT_FALSE(PlaceScreen({132, 43}, 80, 50).fits);
}

TEST(ScreenPlacement, MouseCellsBecomeDriverPixelsClampedToTheScreen) {
  const ScreenPlacement at = PlaceScreen({100, 31}, 80, 25);  // origin 10,3
  struct Case {
    int column, row;
    DriverPosition position;
  };
  // Terminal cells count from 1, so 12,6 is screen cell 1,2 and gives {8, 16}.
  for (const Case& c : {Case{11, 4, {0, 0}}, Case{12, 6, {8, 16}}, Case{90, 28, {632, 192}}, Case{1, 1, {0, 0}},
                        Case{100, 31, {632, 192}}}) {
    EXPECT_EQ(ToDriverPosition(at, c.column, c.row), c.position) << c.column << "," << c.row;
  }
}

}  // namespace
}  // namespace term
