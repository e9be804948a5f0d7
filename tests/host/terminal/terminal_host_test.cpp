#include "host/terminal/terminal_host.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "pc/pc.h"
#include "pc/runtime.h"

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

}  // namespace
