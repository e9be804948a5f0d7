#include "host/window/console_font.h"

#include <dirent.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zlib.h>

#include <fstream>
#include <string>
#include <vector>

#include "host/vga/psf_font.h"
#include "host/window/gzip_file.h"
#include "support/scratch_dir.h"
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

  const support::ScratchDir dir;
  const std::string path = dir / "not-a-font.psf";
  std::ofstream(path) << "hello";
  EXPECT_FALSE(window::LoadConsoleFont(path, error));
  EXPECT_EQ(error.rfind("cannot load the font '" + path + "': not a usable PSF font", 0), 0u) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos);
}

// A file without an end, one that never comes, and files far larger than a console font, as
// stored or inflated: each refused at once, having read no more than a font's worth.
TEST(ConsoleFont, WhatIsNotAFileOfAFontsSizeIsRefused) {
  const support::ScratchDir scratch;
  const std::string dir = scratch.Path();
  const std::string fifo = scratch / "font-fifo", large = scratch / "large.psf", bomb = scratch / "zeros.psf.gz";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  std::ofstream(large, std::ios::binary) << std::string(window::kLargestFontFile + 1, '\0');
  const std::vector<char> zeros(16 * window::kLargestFontFile);  // gzipped, about 1 KB
  gzFile out = gzopen(bomb.c_str(), "wb9");
  ASSERT_EQ(gzwrite(out, zeros.data(), static_cast<unsigned>(zeros.size())), static_cast<int>(zeros.size()));
  gzclose(out);

  const struct {
    std::string path, why;
  } cases[] = {
      {"/dev/zero", "not a regular file"},
      {"/dev/urandom", "not a regular file"},
      {fifo, "not a regular file"},
      {dir, "not a regular file"},
      {large, "larger than a console font (over 64 KB)"},
      {bomb, "larger than a console font (over 64 KB inflated)"},
  };
  for (const auto& [path, why] : cases) {
    std::string error;
    EXPECT_FALSE(window::LoadConsoleFont(path, error)) << path;
    EXPECT_EQ(error, "cannot load the font '" + path + "': " + why);
  }
}

// The caps leave room for every console font there is to choose from.
TEST(ConsoleFont, EveryInstalledConsoleFontIsReadWithinTheCaps) {
  const std::string dir = "/usr/share/consolefonts/";
  DIR* listing = ::opendir(dir.c_str());
  ASSERT_NE(listing, nullptr);
  int fonts = 0;
  for (const dirent* entry; (entry = ::readdir(listing)) != nullptr;) {
    const std::string name = entry->d_name;
    if (name.find(".psf") == std::string::npos) continue;
    SCOPED_TRACE(name);
    EXPECT_NO_THROW(host::ParsePsf(window::ReadMaybeGzippedFile(dir + name)));
    ++fonts;
  }
  ::closedir(listing);
  EXPECT_GT(fonts, 0);
}

}  // namespace
