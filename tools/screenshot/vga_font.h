#pragma once
// The character generator of the display in the pictures: the window's own, built in.
#include "host/window/built_in_font.h"

namespace screenshot {

inline const window::Cp437Font& kVgaFont = window::kBuiltInFont;

}  // namespace screenshot
