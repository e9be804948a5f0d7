// Giving the terminal back, as terminals with and without an alternate screen see it.
#include "host/terminal/terminal_mode.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <unistd.h>
#include <vterm.h>

#include <string>

namespace {

std::string RowText(VTermScreen* screen, int row) {
  std::string text;
  for (int column = 0; column < 40; ++column) {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
    text += cell.chars[0] == 0 ? ' ' : static_cast<char>(cell.chars[0]);
  }
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

// What a program that takes the terminal, draws and leaves with `after` sends to it.
std::string SessionBytes(const std::string& after) {
  int master = -1, slave = -1;
  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  if (::openpty(&master, &slave, nullptr, nullptr, &size) != 0) return {};
  term::TerminalMode mode;
  EXPECT_TRUE(mode.Enter(slave, slave, true));
  const std::string frame = "\x1b[6;1Hlast frame";
  EXPECT_EQ(::write(slave, frame.data(), frame.size()), static_cast<ssize_t>(frame.size()));
  mode.Leave(after);
  ::fcntl(master, F_SETFL, O_NONBLOCK);
  std::string bytes;
  char buffer[4096];
  for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(n));
  ::close(slave);
  ::close(master);
  return bytes;
}

TEST(TerminalMode, TheFarewellGoesWhereTheShellWasOrAtTheTopOfAClearedScreen) {
  const std::string bytes = SessionBytes("Bye\r\n");
  ASSERT_FALSE(bytes.empty());
  for (const bool altScreen : {true, false}) {
    SCOPED_TRACE(altScreen ? "alternate screen" : "no alternate screen");
    VTerm* vt = vterm_new(25, 80);
    vterm_set_utf8(vt, 1);
    VTermScreen* screen = vterm_obtain_screen(vt);
    vterm_screen_enable_altscreen(screen, altScreen);
    vterm_screen_reset(screen, 1);
    const std::string before = "$ numora\r\n";
    vterm_input_write(vt, before.data(), before.size());
    vterm_input_write(vt, bytes.data(), bytes.size());
    // The screen as rows with something on them; without an alternate screen the terminal may
    // or may not put the cursor back where it was (libvterm does, the Linux console does not).
    std::string shown;
    for (int row = 0; row < 25; ++row)
      if (const std::string text = RowText(screen, row); !text.empty()) shown += text + "|";
    EXPECT_EQ(shown, altScreen ? "$ numora|Bye|" : "Bye|");
    vterm_free(vt);
  }
}

// In raw mode every control byte is a key for the program, as on the PC: Ctrl+C, Ctrl+Z and
// Ctrl+\ raise no signal, Ctrl+S and Ctrl+Q stop no output, Ctrl+D ends no input, Ctrl+V quotes
// nothing, Enter stays a carriage return.
TEST(TerminalMode, ControlKeysReachTheProgramAsTheyAre) {
  int master = -1, slave = -1;
  ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
  term::TerminalMode mode;
  ASSERT_TRUE(mode.Enter(slave, slave, false));
  std::string typed;
  for (int c = 1; c < 0x20; ++c) typed += static_cast<char>(c);
  typed += '\x7f';
  ASSERT_EQ(::write(master, typed.data(), typed.size()), static_cast<ssize_t>(typed.size()));
  std::string read;
  char buffer[64];
  for (int tries = 0; read.size() < typed.size() && tries < 100; ++tries) {
    pollfd p{slave, POLLIN, 0};
    if (::poll(&p, 1, 100) <= 0) break;
    const ssize_t n = ::read(slave, buffer, sizeof buffer);
    if (n <= 0) break;
    read.append(buffer, static_cast<size_t>(n));
  }
  mode.Leave("");
  ::close(slave);
  ::close(master);
  EXPECT_EQ(read, typed);
}

}  // namespace
