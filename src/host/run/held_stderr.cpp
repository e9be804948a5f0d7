/*
 * Points descriptor 2 at an unnamed temporary file and later back, copying what gathered there to
 * the real stderr.
 */
#include "host/run/held_stderr.h"

#include <stdio.h>
#include <unistd.h>

#include "host/text/terminal_output.h"

namespace host {

void HeldStderr::Hold() {
  FILE* file = ::tmpfile();
  if (file == nullptr) return;
  // This copy keeps the file alive after fclose, which would otherwise delete it.
  held_ = ::dup(::fileno(file));
  ::fclose(file);
  saved_ = ::dup(2);
  if (held_ < 0 || saved_ < 0) return;
  ::fflush(stderr);
  ::dup2(held_, 2);
}

void HeldStderr::Release() {
  // A second call, such as the destructor's after an explicit one, finds nothing to do.
  if (saved_ < 0) return;
  ::fflush(stderr);
  ::dup2(saved_, 2);
  ::close(saved_);
  saved_ = -1;
  if (held_ < 0) return;
  // A terminal that has stopped reading is given up on rather than waited for.
  const int terminal = OpenNonBlocking(2);
  char buffer[4096];
  ssize_t n;
  off_t at = 0;
  // Writing left the shared file offset at the end; pread reads from `at` instead, starting at 0.
  while ((n = ::pread(held_, buffer, sizeof buffer, at)) > 0) {
    if (terminal < 0) {
      [[maybe_unused]] const ssize_t w = ::write(2, buffer, static_cast<size_t>(n));
    } else if (WriteAll(terminal, buffer, static_cast<size_t>(n), kStalledTerminalMs, -1) != WriteEnd::kWritten) {
      break;
    }
    at += n;
  }
  if (terminal >= 0) ::close(terminal);
  ::close(held_);
  held_ = -1;
}

}  // namespace host
