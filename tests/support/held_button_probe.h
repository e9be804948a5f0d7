#pragma once
// Whether the stand-in PC lets its host run (deliver input, move the clock) while a program
// does nothing but poll a held mouse button, as a window's drag loop does. Without that a drag
// could never see the pointer move or the button come up.
namespace testing_support {

// Runs on a PC of its own; the PC that was running before is running again afterwards.
bool PcIdlesWhileAHeldButtonIsPolled();

}  // namespace testing_support
