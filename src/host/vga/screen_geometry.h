#pragma once
// Where the VGA picture sits in the window: scaled by a whole factor, centred on black, and which
// cell a point of the window is over, as the mouse driver counts it.
namespace host {

struct Placement {
  int scale = 1;
  int left = 0;  // of the picture, in the window's drawable pixels
  int top = 0;
  int width = 0;
  int height = 0;
};

// The largest whole factor, at least 1, by which a picture fits the room.
int FittingScale(int pictureWidth, int pictureHeight, int roomWidth, int roomHeight);

// The picture in an output of the given size: the largest whole factor that fits, centred.
Placement PlacePicture(int pictureWidth, int pictureHeight, int outputWidth, int outputHeight);

// The mouse driver's virtual pixels (8 a cell, the cell's top left) for a point of the output;
// points off the picture count as over its nearest edge cell.
struct DriverPoint {
  int x = 0;
  int y = 0;
  bool operator==(const DriverPoint&) const = default;
};
DriverPoint DriverPointAt(const Placement& placement, int columns, int rows, int x, int y);

}  // namespace host
