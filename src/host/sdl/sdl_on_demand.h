#pragma once
// The SDL2 library is loaded when its first function is called, not when the program starts: a
// run in the terminal with --mute never loads it, and the audio and the window find it only when
// they open. Without the library every SDL call fails as SDL does without a device.
namespace sdl {

// Whether the library could be loaded (loads it on the first call).
bool Available();

}  // namespace sdl
