// numora_icons [--maskable] DIR SIDE...: the program's icon, cut from the title screen of a scripted
// run on the headless PC, as DIR/SIDExSIDE/apps/numora.png for each side, the layout of an icon
// theme; with --maskable, the icon a launcher may cut to its own shape (icon.h).
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

#include "host/vga/frame_raster.h"
#include "icon.h"
#include "png_file.h"
#include "screen_shots.h"
#include "vga_font.h"

int main(int argc, char** argv) {
  const bool maskable = argc > 1 && std::string(argv[1]) == "--maskable";
  if (maskable) --argc, ++argv;
  if (argc < 3) {
    std::fputs("usage: numora_icons [--maskable] DIRECTORY SIDE...\n", stderr);
    return 2;
  }
  try {
    host::Image title;
    for (const auto& shot : screenshot::TakeShots())
      if (shot.name == "title") title = host::RasterFrame(shot.frame, screenshot::kVgaFont);
    for (int i = 2; i < argc; ++i) {
      const int side = std::stoi(argv[i]);
      const std::string size = std::to_string(side) + "x" + std::to_string(side);
      const std::filesystem::path directory = std::filesystem::path(argv[1]) / size / "apps";
      std::filesystem::create_directories(directory);
      const host::Image icon = maskable ? screenshot::MaskableIcon(title, screenshot::kIconSquare, side)
                                        : screenshot::Icon(title, screenshot::kIconSquare, side);
      screenshot::WritePng(icon, (directory / "numora.png").string());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "numora_icons: %s\n", e.what());
    return 1;
  }
  return 0;
}
