#pragma once
// An 8-bit RGB picture, row by row from the top.
#include <cstdint>
#include <vector>

#include "host/text/terminal_colours.h"

namespace host {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // width * height * 3

  Image() = default;
  Image(int w, int h) : width(w), height(h), rgb(static_cast<size_t>(w * h * 3)) {}

  Rgb At(int x, int y) const {
    const size_t i = static_cast<size_t>((y * width + x) * 3);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
  void Set(int x, int y, Rgb c) {
    const size_t i = static_cast<size_t>((y * width + x) * 3);
    rgb[i] = c.r;
    rgb[i + 1] = c.g;
    rgb[i + 2] = c.b;
  }
};

}  // namespace host
