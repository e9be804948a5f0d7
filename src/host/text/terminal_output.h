#pragma once
// Writing to a terminal that may stop reading (its buffer full: a stopped emulator, Scroll Lock
// on a console) without being held there: a run that is ending must still end.
#include <cstddef>

namespace host {

// A file description of its own for the terminal `fd` is open on, that does not block; -1 when
// `fd` is not a terminal or the terminal cannot be opened again. Its own, so that the shell's
// description (shared with ours) never becomes non-blocking.
int OpenNonBlocking(int fd);
// The same for reading: a read on it answers at once, with what there is or EAGAIN.
int OpenNonBlockingReader(int fd);

// How long a run that is ending waits for a terminal that takes nothing: long enough for one that
// is still reading, short enough that a signal ends the run within about 100 ms however it is.
inline constexpr int kStalledTerminalMs = 50;

enum class WriteEnd {
  kWritten,      // all of it
  kStalled,      // the terminal took nothing for `stallMs`: the rest is dropped
  kInterrupted,  // `interruptFd` became readable first
  kFailed,       // an error: the terminal is gone
};

// Writes all `size` bytes to the non-blocking `fd`, waiting for room as long as the terminal
// takes some within `stallMs` (-1: for ever), but not once `interruptFd` (if not -1) is readable.
// Async-signal-safe.
WriteEnd WriteAll(int fd, const char* bytes, size_t size, int stallMs, int interruptFd);

}  // namespace host
