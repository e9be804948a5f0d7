#pragma once
// SDL's scancodes are the USB HID usage IDs, as the key positions are: a key is the same number.
#include <SDL_scancode.h>

#include "host/vga/key_position.h"

namespace window {

constexpr host::KeyPosition PositionOfScancode(SDL_Scancode code) { return static_cast<host::KeyPosition>(code); }

// The first and last key of each run of the positions' table.
static_assert(PositionOfScancode(SDL_SCANCODE_A) == host::KeyPosition::kA);
static_assert(PositionOfScancode(SDL_SCANCODE_Z) == host::KeyPosition::kZ);
static_assert(PositionOfScancode(SDL_SCANCODE_1) == host::KeyPosition::k1);
static_assert(PositionOfScancode(SDL_SCANCODE_CAPSLOCK) == host::KeyPosition::kCapsLock);
static_assert(PositionOfScancode(SDL_SCANCODE_F12) == host::KeyPosition::kF12);
static_assert(PositionOfScancode(SDL_SCANCODE_KP_ENTER) == host::KeyPosition::kKeypadEnter);
static_assert(PositionOfScancode(SDL_SCANCODE_KP_PERIOD) == host::KeyPosition::kKeypadPeriod);
static_assert(PositionOfScancode(SDL_SCANCODE_APPLICATION) == host::KeyPosition::kApplication);
static_assert(PositionOfScancode(SDL_SCANCODE_SYSREQ) == host::KeyPosition::kSysReq);
static_assert(PositionOfScancode(SDL_SCANCODE_LCTRL) == host::KeyPosition::kLeftCtrl);
static_assert(PositionOfScancode(SDL_SCANCODE_RALT) == host::KeyPosition::kRightAlt);

}  // namespace window
