/*
 * Finds the largest whole scale at which a picture fits an output, centres it there, and maps
 * points of that output back to cells through the same placement.
 */
#include "host/vga/screen_geometry.h"

#include <algorithm>

#include "host/vga/frame_raster.h"

namespace host {

int FittingScale(int pictureWidth, int pictureHeight, int roomWidth, int roomHeight) {
  if (pictureWidth <= 0 || pictureHeight <= 0) return 1;
  // Whole division drops the remainder: 720x400 in 1920x1080 gives min(2, 2) = 2, while 640x480
  // gives min(0, 1) = 0, raised to 1.
  return std::max(1, std::min(roomWidth / pictureWidth, roomHeight / pictureHeight));
}

Placement PlacePicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight) {
  Placement p;
  p.scale = FittingScale(pictureWidth, pictureHeight, outputWidth, outputHeight);
  p.width = pictureWidth * p.scale;
  p.height = pictureHeight * p.scale;
  // A window too small for the picture shows its top left.
  p.left = std::max(0, (outputWidth - p.width) / 2);
  p.top = std::max(0, (outputHeight - p.height) / 2);
  return p;
}

DriverPoint DriverPointAt(const Placement& placement, int columns, int rows, int x, int y) {
  const int cellWidth = kCellWidth * placement.scale, cellHeight = kCellHeight * placement.scale;
  const auto cell = [](int offset, int size, int count) {
    const int c = offset < 0 ? 0 : offset / size;  // division of a negative offset rounds the wrong way
    // Needs a count of at least 1. With 80 columns a point past the right edge is held at 79.
    return std::clamp(c, 0, count - 1);
  };
  return {cell(x - placement.left, cellWidth, columns) * 8, cell(y - placement.top, cellHeight, rows) * 8};
}

}  // namespace host
