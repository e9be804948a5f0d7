// numora_screenshots DIR: a picture of each screen of one scripted run, as DIR/NAME.png.
#include <cstdio>
#include <exception>
#include <filesystem>

#include "host/vga/frame_raster.h"
#include "png_file.h"
#include "screen_shots.h"
#include "vga_font.h"

// Returns 2 for a wrong argument count and 1 for an exception, whose text goes to stderr.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: numora_screenshots DIRECTORY\n", stderr);
    return 2;
  }
  try {
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);
    // TakeShots finishes the whole run before the loop starts, so a screen that never showed means
    // no picture is written, while a failed write leaves the earlier ones in place.
    for (const auto& shot : screenshot::TakeShots()) {
      const std::filesystem::path path = directory / (shot.name + ".png");
      screenshot::WritePng(host::RasterFrame(shot.frame, screenshot::kVgaFont), path.string());
      std::printf("%s\n", path.c_str());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "numora_screenshots: %s\n", e.what());
    return 1;
  }
  return 0;
}
