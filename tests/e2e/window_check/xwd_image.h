#pragma once
// A window dump as xwd writes it: a true- or direct-colour ZPixmap, 24 or 32 bits a pixel.
#include <string>

#include "host/vga/image.h"

namespace window_check {

struct XwdImage {
  std::string windowName;
  host::Image image;
};

// Throws std::runtime_error when the file is short, or holds a layout other than the above.
XwdImage ReadXwd(const std::string& path);

}  // namespace window_check
