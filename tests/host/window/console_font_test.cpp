#include "host/window/console_font.h"

#include <gtest/gtest.h>

#include <fstream>

#include "vga_font.h"

namespace {

TEST(ConsoleFont, TheDefaultFontGivesTheVgaGlyphs) {
  std::string error;
  const auto font = window::LoadConsoleFont(window::kDefaultConsoleFont, error);
  ASSERT_TRUE(font) << error;
  EXPECT_EQ(*font, screenshot::kVgaFont);  // the same glyphs as the pictures were built with
}

TEST(ConsoleFont, AMissingOrWrongFileIsOneLineNamingIt) {
  std::string error;
  EXPECT_FALSE(window::LoadConsoleFont("/no/such/font.psf", error));
  EXPECT_EQ(error, "cannot load the font '/no/such/font.psf': No such file or directory");

  const std::string path = ::testing::TempDir() + "not-a-font.psf";
  std::ofstream(path) << "hello";
  EXPECT_FALSE(window::LoadConsoleFont(path, error));
  EXPECT_EQ(error.rfind("cannot load the font '" + path + "': not a usable PSF font", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

}  // namespace
