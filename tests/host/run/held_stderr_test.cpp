// What stderr said while the screen was ours, printed once it is not: into a terminal that reads,
// and (bounded in time) into one that has stopped reading. Each in a process of its own, since
// stderr is replaced.
#include "host/run/held_stderr.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Holds stderr on a pseudo-terminal, says `said` on it, and releases it; when `stopped`, nobody
// reads the terminal and its buffer is full first. 0 when the terminal was sent what it should.
int HoldAndRelease(const std::string& said, bool stopped) {
  int master = -1, slave = -1;
  termios raw{};
  ::cfmakeraw(&raw);
  if (::openpty(&master, &slave, nullptr, &raw, nullptr) != 0) return 1;
  ::dup2(slave, 2);
  ::alarm(10);  // a hang is a failure, not a wait for ever
  host::HeldStderr held;
  held.Hold();
  std::fputs(said.c_str(), stderr);
  if (stopped) {
    const int filler = ::open(::ptsname(master), O_WRONLY | O_NONBLOCK | O_NOCTTY);
    const std::string block(4096, 'x');
    while (::write(filler, block.data(), block.size()) > 0) {
    }
  }
  held.Release();
  if (stopped) return 0;
  std::string got(said.size(), '\0');
  ssize_t n = 0;
  while (n < static_cast<ssize_t>(got.size())) {
    const ssize_t r = ::read(master, got.data() + n, got.size() - static_cast<size_t>(n));
    if (r <= 0) return 2;
    n += r;
  }
  return got == said ? 0 : 3;
}

TEST(HeldStderr, WhatWasHeldIsPrintedOnceReleasedUnlessTheTerminalHasStoppedReading) {
  EXPECT_EXIT(std::_Exit(HoldAndRelease("numora: cannot find the audio device\n", false)), testing::ExitedWithCode(0),
              "");
  EXPECT_EXIT(std::_Exit(HoldAndRelease(std::string(64 * 1024, 'e'), true)), testing::ExitedWithCode(0), "");
}

}  // namespace
