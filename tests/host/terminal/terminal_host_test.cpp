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
#include <string>
#include <vector>

#include "host/run/host_end.h"
#include "host/run/signals.h"
#include "host/terminal/terminal_mode.h"
#include "pc/pc.h"
#include "rt/runtime.h"
#include "support/vga_frame.h"

namespace {

// A screen unlike the last one, with a colour change at every cell: several KB to send.
pc::Frame Busy(int n) {
  pc::Frame frame = support::VgaFrame();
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

namespace {

// Over a slow link a whole click comes in one read: the program polling the driver still sees
// the button go down at the click's cell, then up.
TEST(TerminalHost, AClickWhoseReportsComeInOneReadIsSeenDownThenUp) {
  int input[2];
  ASSERT_EQ(::pipe(input), 0);
  const int output = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  term::TerminalMode mode;  // never entered: the pipe is no terminal
  term::TerminalHost host(input[0], output, host::ColourDepth::kTrueColour, mode, true);
  pc::Pc pc({}, host);
  pc::SetMachine(&pc);
  const std::string click = "\x1b[<0;36;8M\x1b[<0;36;8m";
  ASSERT_EQ(::write(input[1], click.data(), click.size()), static_cast<ssize_t>(click.size()));

  rt::Regs reset;
  rt::Intr(0x33, reset);
  std::vector<std::vector<int>> seen;  // buttons, column, row
  int last = 0;
  while (seen.size() < 2) {
    rt::Regs r;
    r.ax = 3;
    rt::Intr(0x33, r);
    if (r.bx != last) seen.push_back({r.bx, r.cx / 8 + 1, r.dx / 8 + 1});
    last = r.bx;
  }
  EXPECT_EQ(seen, (std::vector<std::vector<int>>{{1, 36, 8}, {0, 36, 8}}));
  pc::SetMachine(nullptr);
  ::close(input[0]);
  ::close(input[1]);
  ::close(output);
}

// While the terminal is too small and the size notice shows instead of the screen, a key or a
// click would act on a screen nobody sees: they are dropped. At 80x25 the same input arrives.
TEST(TerminalHost, InputWhileTheSizeNoticeShowsDoesNotReachTheProgram) {
  for (const int rows : {24, 25}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    int input[2];
    ASSERT_EQ(::pipe(input), 0);
    int master = -1, output = -1;
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = 80;
    ASSERT_EQ(::openpty(&master, &output, nullptr, nullptr, &size), 0);
    term::TerminalMode mode;  // never entered: only the size is read off the terminal
    term::TerminalHost host(input[0], output, host::ColourDepth::kTrueColour, mode, true);
    pc::Pc pc({}, host);
    pc::SetMachine(&pc);
    rt::Regs reset;
    rt::Intr(0x33, reset);
    const std::string keyAndClick = "x\x1b[<0;36;8M\x1b[<0;36;8m";
    ASSERT_EQ(::write(input[1], keyAndClick.data(), keyAndClick.size()), static_cast<ssize_t>(keyAndClick.size()));
    host.Wait(pc, host.Now() + 100'000);
    int presses = 0;
    for (int poll = 0; poll < 4; ++poll) {
      rt::Regs r;
      r.ax = 5;
      rt::Intr(0x33, r);
      presses += r.bx;
    }
    const bool fits = rows == 25;
    EXPECT_EQ(!pc.Keyboard().Empty(), fits);
    EXPECT_EQ(presses, fits ? 1 : 0);
    pc::SetMachine(nullptr);
    for (const int fd : {input[0], input[1], master, output}) ::close(fd);
  }
}

}  // namespace
