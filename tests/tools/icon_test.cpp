#include "icon.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/vga/frame_raster.h"
#include "screen_shots.h"
#include "vga_font.h"

namespace {

// Dots that all differ, so that a dot taken from the wrong place shows.
host::Image Pattern(int width, int height) {
  host::Image image(width, height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      image.Set(x, y, {static_cast<uint8_t>(x * 7), static_cast<uint8_t>(y * 5), static_cast<uint8_t>(x + y)});
  return image;
}

TEST(Icon, AtItsOwnSideTheSquareIsCutDotForDot) {
  const host::Image picture = Pattern(40, 30);
  const host::Image icon = screenshot::Icon(picture, {5, 3, 20}, 20);
  ASSERT_EQ(icon.width, 20);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 20; ++x) ASSERT_EQ(icon.At(x, y), picture.At(5 + x, 3 + y)) << x << "," << y;
}

// Shrunk or enlarged by a ratio that is no whole number, a dot's shares still add up to one:
// one colour stays that colour, and two halves meet in their average.
TEST(Icon, SizingKeepsColoursAndAveragesWhereTheyMeet) {
  host::Image halves(90, 90);
  for (int y = 0; y < 90; ++y)
    for (int x = 0; x < 90; ++x) halves.Set(x, y, x < 45 ? host::Rgb{0, 170, 0} : host::Rgb{100, 255, 100});
  for (const int side : {32, 48, 64, 128, 256}) {
    const host::Image icon = screenshot::Icon(halves, {0, 0, 90}, side);
    EXPECT_EQ(icon.At(0, side - 1), (host::Rgb{0, 170, 0})) << side;
    EXPECT_EQ(icon.At(side - 1, 0), (host::Rgb{100, 255, 100})) << side;
  }
  const host::Image odd = screenshot::Icon(halves, {0, 0, 90}, 45);  // the middle dot straddles
  EXPECT_EQ(odd.At(22, 10), (host::Rgb{50, 213, 50}));
}

// For a launcher that cuts it to its shape: the square at seven tenths of the side in the
// middle, on the colour of the square's corner (its panel) out to the edges.
TEST(Icon, AMaskableIconIsTheSquareInItsMiddleOnItsPanelsColour) {
  const host::Image picture = Pattern(40, 30);
  const host::Image icon = screenshot::MaskableIcon(picture, {5, 3, 21}, 30);
  ASSERT_EQ(icon.width, 30);
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 30; ++x) {
      const bool middle = x >= 4 && x < 25 && y >= 4 && y < 25;
      ASSERT_EQ(icon.At(x, y), middle ? picture.At(5 + x - 4, 3 + y - 4) : picture.At(5, 3)) << x << "," << y;
    }
}

TEST(Icon, ASquareOutsideThePictureIsRefused) {
  const host::Image picture = Pattern(40, 30);
  EXPECT_THROW(screenshot::Icon(picture, {20, 0, 21}, 16), std::runtime_error);
  EXPECT_THROW(screenshot::Icon(picture, {-1, 0, 10}, 16), std::runtime_error);
  EXPECT_THROW(screenshot::Icon(picture, {0, 0, 10}, 0), std::runtime_error);
}

// The title screen's square holds the logo's first letter: the panel at its corners, the letter
// across its top and its bottom.
TEST(Icon, TheTitleScreensSquareIsTheLogosFirstLetterOnItsPanel) {
  host::Image title;
  for (const auto& shot : screenshot::TakeShots())
    if (shot.name == "title") title = host::RasterFrame(shot.frame, screenshot::kVgaFont);
  const host::Image icon = screenshot::Icon(title, screenshot::kIconSquare, 90);
  const host::Rgb panel = icon.At(0, 0), letter = icon.At(45, 10);
  EXPECT_NE(panel, letter);
  for (const auto& [x, y] : {std::pair{89, 0}, {0, 89}, {89, 89}, {0, 45}, {89, 45}}) EXPECT_EQ(icon.At(x, y), panel);
  for (const auto& [x, y] : {std::pair{20, 10}, {70, 10}, {20, 80}, {70, 80}, {45, 45}})
    EXPECT_EQ(icon.At(x, y), letter);
}

}  // namespace
