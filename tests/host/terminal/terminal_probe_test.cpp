#include "host/terminal/terminal_probe.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>

namespace {

using term::ReadProbeAnswer;

constexpr term::ProbeQuestions kBoth{.utf8 = true, .gnuScreen = true};

// Two reports: one cell moved is UTF-8, two are a byte a cell. Whatever else came is typed input,
// a key's own escape sequence included; a third report is input too.
TEST(TerminalProbe, TheAnswerIsHowFarTheCursorMoved) {
  const struct {
    std::string received;
    std::optional<bool> utf8;
    std::string typed;
  } cases[] = {
      {"\x1b[1;1R\x1b[1;2R", true, ""},
      {"\x1b[1;1R\x1b[1;3R", false, ""},
      {"\x1b[25;80R\x1b[25;80R", false, ""},  // a terminal that does not move at all
      {"x\x1b[1;1R\x1b[A\x1b[1;2Ry", true, "x\x1b[Ay"},
      {"\x1b[1;1R\x1b[1;2R\x1b[1;5R", true, "\x1b[1;5R"},
      {"\x1b[1;1R", std::nullopt, ""},
      {"\x1b[1;1R\x1b[1;", std::nullopt, "\x1b[1;"},
      {"\x1b[;1R\x1b[1R", std::nullopt, "\x1b[;1R\x1b[1R"},
      {"", std::nullopt, ""},
      {"\x1b[>83;40900;0c\x1b[1;1R\x1b[1;2R", true, ""},
  };
  for (const auto& [received, utf8, typed] : cases) {
    const term::ProbeAnswer answer = ReadProbeAnswer(received);
    EXPECT_EQ(answer.showsUtf8, utf8) << received.substr(1);
    EXPECT_EQ(answer.typed, typed) << received.substr(1);
  }
}

struct Pty {
  Pty() {
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    EXPECT_EQ(::openpty(&master, &slave, nullptr, nullptr, &size), 0);
    termios raw{};
    ::tcgetattr(slave, &raw);
    ::cfmakeraw(&raw);
    ::tcsetattr(slave, TCSANOW, &raw);
    ::fcntl(master, F_SETFL, O_NONBLOCK);
  }
  ~Pty() {
    ::close(master);
    ::close(slave);
  }
  std::string Sent() const {
    char buffer[256];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    return n > 0 ? std::string(buffer, static_cast<size_t>(n)) : "";
  }
  int master = -1, slave = -1;
};

int64_t MsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
}

// Secondary device attributes: the first number says what the terminal is (83: GNU screen).
TEST(TerminalProbe, TheTerminalsKindIsItsSecondaryAttributesFirstNumber) {
  const struct {
    std::string received;
    std::optional<int> kind;
    std::string typed;
  } cases[] = {
      {"\x1b[>83;40900;0c", 83, ""},
      {"a\x1b[>84;0;0cb", 84, "ab"},  // tmux
      {"\x1b[>0;10;1c", 0, ""},
      {"\x1b[>41;390c\x1b[>83;0;0c", 41, "\x1b[>83;0;0c"},
      {"\x1b[>83;40900", std::nullopt, "\x1b[>83;40900"},
  };
  for (const auto& [received, kind, typed] : cases) {
    const term::ProbeAnswer answer = ReadProbeAnswer(received);
    EXPECT_EQ(answer.terminalKind, kind) << received.substr(1);
    EXPECT_EQ(answer.typed, typed) << received.substr(1);
  }
  EXPECT_TRUE(ReadProbeAnswer("\x1b[>83;40900;0c").IsGnuScreen());
  EXPECT_EQ(ReadProbeAnswer("\x1b[>83;40900;0c").terminalVersion, 40900);
  EXPECT_TRUE(ReadProbeAnswer("\x1b[>83;40900;0c").Answers({.utf8 = false, .gnuScreen = true}));
  EXPECT_FALSE(ReadProbeAnswer("\x1b[>83;40900;0c").Answers({.utf8 = true, .gnuScreen = true}));
}

// A terminal that never answers holds the first screen up for the bound, and no longer.
TEST(TerminalProbe, ATerminalThatNeverAnswersCostsTheBound) {
  Pty pty;
  const auto start = std::chrono::steady_clock::now();
  const term::ProbeAnswer answer = term::Probe(pty.slave, pty.slave, kBoth, term::kProbeTimeoutMs, -1);
  const int64_t took = MsSince(start);
  EXPECT_FALSE(answer.showsUtf8);
  EXPECT_GE(took, term::kProbeTimeoutMs - 1);
  EXPECT_LT(took, term::kProbeTimeoutMs + 300);
  EXPECT_FALSE(answer.terminalKind);
  EXPECT_EQ(pty.Sent(), "\x1b[>c\x1b[H\x1b[6n\xc3\xa9\x1b[6n");
}

// Answers already there are read at once, typed keys kept; a signal's pipe cuts the wait short.
TEST(TerminalProbe, AnAnswerOrAnEndingSignalEndsTheWait) {
  Pty pty;
  const std::string answers = " \x1b[1;1R\x1b[1;2R";
  ASSERT_EQ(::write(pty.master, answers.data(), answers.size()), static_cast<ssize_t>(answers.size()));
  auto start = std::chrono::steady_clock::now();
  const term::ProbeAnswer answer = term::Probe(pty.slave, pty.slave, {.utf8 = true}, 5000, -1);
  EXPECT_LT(MsSince(start), 1000);
  EXPECT_EQ(answer.showsUtf8, true);
  EXPECT_EQ(answer.typed, " ");

  int stop[2];
  ASSERT_EQ(::pipe(stop), 0);
  ASSERT_EQ(::write(stop[1], "x", 1), 1);
  start = std::chrono::steady_clock::now();
  EXPECT_FALSE(term::Probe(pty.slave, pty.slave, kBoth, 5000, stop[0]).showsUtf8);
  EXPECT_LT(MsSince(start), 1000);
  ::close(stop[0]);
  ::close(stop[1]);
}

}  // namespace
