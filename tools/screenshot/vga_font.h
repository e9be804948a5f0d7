#pragma once
// The character generator of the display in the pictures: a Debian console font in code page 437
// order, taken when the program is built (tools/screenshot/CMakeLists.txt says which).
#include "cp437_font.h"

namespace screenshot {

extern const Cp437Font kVgaFont;

}  // namespace screenshot
