/*
 * Checks how a 720x400 picture is placed in a window and how a window point becomes mouse driver
 * coordinates. The placement from PlacePicture is what DriverPointAt takes its offset and scale
 * from; the expected result is the cell's column and row times 8.
 */
#include "host/vga/screen_geometry.h"

#include <gtest/gtest.h>

namespace {

using host::DriverPoint;
using host::DriverPointAt;
using host::PlacePicture;

TEST(ScreenGeometry, ThePictureTakesTheLargestWholeFactorThatFitsCentredOnBlack) {
  struct Case {
    int width, height;
    int scale, left, top;
  };
  for (const Case& c :
       {Case{720, 400, 1, 0, 0}, Case{1440, 800, 2, 0, 0}, Case{1600, 1000, 2, 80, 100}, Case{1439, 1200, 1, 359, 400},
        Case{3840, 2160, 5, 120, 80}, Case{500, 300, 1, 0, 0}}) {  // too small: the top left shows
    // The smaller factor wins: 1439x1200 allows 1 across and 3 down, so the scale is 1, and half
    // of the 719 spare columns rounds down to 359.
    const auto p = PlacePicture(720, 400, c.width, c.height);
    EXPECT_EQ(p.scale, c.scale) << c.width << "x" << c.height;
    EXPECT_EQ(p.left, c.left) << c.width << "x" << c.height;
    EXPECT_EQ(p.top, c.top) << c.width << "x" << c.height;
    EXPECT_EQ(p.width, 720 * c.scale);
    EXPECT_EQ(p.height, 400 * c.scale);
  }
}

TEST(ScreenGeometry, APointIsTheDriversTopLeftOfItsCellClampedToTheScreen) {
  const auto p = PlacePicture(720, 400, 1600, 1000);  // scale 2 at (80, 100): cells 18x32
  EXPECT_EQ(DriverPointAt(p, 80, 25, 80, 100), (DriverPoint{0, 0}));
  EXPECT_EQ(DriverPointAt(p, 80, 25, 80 + 17, 100 + 31), (DriverPoint{0, 0}));
  EXPECT_EQ(DriverPointAt(p, 80, 25, 80 + 18, 100 + 32), (DriverPoint{8, 8}));
  EXPECT_EQ(DriverPointAt(p, 80, 25, 80 + 18 * 40 + 5, 100 + 32 * 12 + 5), (DriverPoint{320, 96}));
  EXPECT_EQ(DriverPointAt(p, 80, 25, 80 + 1439, 100 + 799), (DriverPoint{632, 192}));
  EXPECT_EQ(DriverPointAt(p, 80, 25, 0, 0), (DriverPoint{0, 0}));  // in the black border
  EXPECT_EQ(DriverPointAt(p, 80, 25, 79, 99), (DriverPoint{0, 0}));
  // Past the picture's edge, 80 + 1440 = 1520, a point counts as the last cell: 79 * 8, 24 * 8.
  EXPECT_EQ(DriverPointAt(p, 80, 25, 1599, 999), (DriverPoint{632, 192}));
}

}  // namespace
