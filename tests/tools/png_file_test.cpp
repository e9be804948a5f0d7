/*
 * Writes a rasterised text frame to a PNG and reads it back to check that size and dots survive,
 * then checks that both directions throw on paths they cannot open.
 */
#include "png_file.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "host/vga/frame_raster.h"
#include "support/scratch_dir.h"
#include "support/vga_frame.h"
#include "vga_font.h"

namespace {

TEST(PngFile, AFramesPictureComesBackTheSameSizeAndDots) {
  pc::Frame frame = support::VgaFrame();
  support::Put(frame, 0, 0, "Numora \xC4\xC4", 0x1E);
  const auto image = host::RasterFrame(frame, screenshot::kVgaFont);
  const support::ScratchDir dir;
  const std::string path = dir / "picture.png";
  screenshot::WritePng(image, path);
  const auto back = screenshot::ReadPng(path);
  // The 80x25 frame at 9 by 16 dots a cell: 80 * 9 = 720 and 25 * 16 = 400.
  EXPECT_EQ(back.width, 720);
  EXPECT_EQ(back.height, 400);
  EXPECT_TRUE(back.rgb == image.rgb);
}

TEST(PngFile, FailuresAreReported) {
  const support::ScratchDir dir;
  EXPECT_THROW(screenshot::ReadPng(dir / "no-such-picture.png"), std::runtime_error);
  // A one-dot image is enough, since the missing directory is what must make the write throw.
  EXPECT_THROW(screenshot::WritePng(host::Image(1, 1), "/no-such-directory/x.png"), std::runtime_error);
}

}  // namespace
