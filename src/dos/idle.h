#pragma once
// While the program waits for a key: the time slice back to a multitasker, or the processor at
// rest.

namespace dos {

// A key test found no key: the second in a row with nothing else between is a wait.
void NoteEmptyKeyTest();
// A delay or a tone: the program is busy (the tune plays between its key tests).
void NoteBusy();

}  // namespace dos
