// The terminal host against a terminal that has stopped reading: a pseudo-terminal whose other
// end nobody reads, its buffer full.
#include "host/terminal/terminal_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "host/common/host_end.h"
#include "host/common/signals.h"
#include "host/terminal/terminal_mode.h"
#include "support/vga_frame.h"

namespace {

// A screen unlike the last one, with a colour change at every cell: several KB to send.
pc::Frame Busy(int n) {
  pc::Frame frame = term::testing::VgaFrame();
  for (size_t i = 0; i < frame.cells.size(); i += 2) {
    frame.cells[i] = static_cast<uint8_t>('A' + (i / 2 + n) % 26);
    frame.cells[i + 1] = static_cast<uint8_t>((i / 2 + n) % 128);
  }
  return frame;
}

bool SameModes(const termios& a, const termios& b) {
  return a.c_iflag == b.c_iflag && a.c_oflag == b.c_oflag && a.c_cflag == b.c_cflag && a.c_lflag == b.c_lflag;
}

int Fail(const char* why) {
  std::fprintf(stderr, "%s\n", why);
  return 1;
}

// SIGTERM arrives while the screen is drawn into a terminal that takes nothing more: the run
// ends of it, and the terminal is given back in bounded time. The status says how it went.
int EndWhileTheTerminalTakesNothing() {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) return Fail("no pseudo-terminal");
  termios before{};
  ::tcgetattr(slave, &before);
  host::Signals::Install({}, &term::TerminalMode::EmergencyRestore);
  // A hang is a failure, not a wait for ever.
  ::signal(SIGALRM, SIG_DFL);
  ::alarm(10);

  term::TerminalMode mode;
  if (!mode.Enter(slave, slave, true)) return Fail("the terminal was not taken");
  term::TerminalHost host(slave, slave, host::ColourDepth::kTrueColour, mode, true);
  std::raise(SIGTERM);
  try {
    for (int n = 0; n < 1000; ++n) host.Present(Busy(n));
    return Fail("a thousand screens went into a terminal nobody reads");
  } catch (const host::HostEnd& end) {
    if (end.signal != SIGTERM || end.status != 128 + SIGTERM) return Fail("the run did not end of SIGTERM");
  }
  mode.Leave("Bye\r\n");
  termios after{};
  ::tcgetattr(slave, &after);
  if (!SameModes(before, after)) return Fail("the terminal's modes were not given back");
  return 0;
}

TEST(TerminalHost, ASignalEndsTheRunWhileTheTerminalHasStoppedReading) {
  EXPECT_EXIT(std::_Exit(EndWhileTheTerminalTakesNothing()), testing::ExitedWithCode(0), "");
}

}  // namespace
