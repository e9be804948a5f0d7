/*
 * Reopens a terminal without blocking and writes to it with a bounded wait for room.
 */
#include "host/text/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace host {

namespace {

// Opening through /proc makes a new description; dup would share the old one, and O_NONBLOCK with
// it.
int OpenAgain(int fd, int access) {
  if (::isatty(fd) == 0) return -1;
  char path[32];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", fd);
  return ::open(path, access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
}

}  // namespace

int OpenNonBlocking(int fd) { return OpenAgain(fd, O_WRONLY); }

int OpenNonBlockingReader(int fd) { return OpenAgain(fd, O_RDONLY); }

WriteEnd WriteAll(int fd, const char* bytes, size_t size, int stallMs, int interruptFd) {
  while (size > 0) {
    const ssize_t n = ::write(fd, bytes, size);
    if (n > 0) {
      bytes += n;
      size -= static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n == 0 || errno != EAGAIN) return WriteEnd::kFailed;
    pollfd fds[2] = {{fd, POLLOUT, 0}, {interruptFd, POLLIN, 0}};
    // The wait starts anew each time the terminal is full, so `stallMs` bounds one pause, not the
    // whole call; poll skips a negative `interruptFd`.
    const int ready = ::poll(fds, 2, stallMs);
    if (ready == 0) return WriteEnd::kStalled;
    if (ready < 0 && errno != EINTR) return WriteEnd::kFailed;
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) return WriteEnd::kInterrupted;
  }
  return WriteEnd::kWritten;
}

}  // namespace host
