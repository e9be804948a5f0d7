#pragma once
// When the X server goes away, Xlib's own handler ends the process at once from inside whatever
// call found out, saying so on a standard error that the sound device's probe may still have
// pointed away. Ours says it on the real one, in one line, and ends with the same status 1.
namespace window {

// Takes over Xlib's handler when SDL's video runs on X; nothing otherwise.
void SayWhenTheDisplayGoesAway();

}  // namespace window
