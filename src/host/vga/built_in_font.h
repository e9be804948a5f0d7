#pragma once
// The window's character generator when no --font is given: the VGA's 8x16 glyphs, taken from a
// Debian console font when the program is built (tools/screenshot/CMakeLists.txt says which), so
// that no font file is needed to run.
#include "host/vga/cp437_font.h"

namespace host {

extern const Cp437Font kBuiltInFont;

}  // namespace host
