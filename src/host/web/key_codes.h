#pragma once
// A browser's KeyboardEvent.code, which names a key by where it sits ("KeyA" is the key that
// types A on a US keyboard, whatever the layout), as a key position.
#include <string_view>

#include "host/vga/key_position.h"

namespace web {

// KeyPosition::kNone for a code the PC's keyboard has no key for.
host::KeyPosition PositionOfCode(std::string_view code);

}  // namespace web
