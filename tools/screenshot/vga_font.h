#pragma once
// The character generator of the display in the pictures: a Debian console font in code page 437
// order, taken when the program is built (tools/screenshot/CMakeLists.txt says which).
#include "host/window/cp437_font.h"

namespace screenshot {

extern const window::Cp437Font kVgaFont;

}  // namespace screenshot
