#pragma once
// The character generator of the display in the pictures: the window's own, built in.
#include "host/vga/built_in_font.h"

namespace screenshot {

inline const host::Cp437Font& kVgaFont = host::kBuiltInFont;

}  // namespace screenshot
