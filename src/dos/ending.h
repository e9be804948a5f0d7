#pragma once
// What the run time takes from the machine at its start, given back however the run ends.

namespace dos {

// Interrupts 1Bh (Ctrl+Break) and 23h (Ctrl+C) to the run time's handlers, the PIT's channel 0
// to a mode that can be read within a tick; the cursor's shape noted.
void TakeMachine();

// Everything TakeMachine changed back, the speaker silent (after a fatal error the cursor as it
// was at the start too), then the end through DOS.
[[noreturn]] void End(int code, bool fatal);

}  // namespace dos
