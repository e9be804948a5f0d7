#include "host/terminal/terminal_mode.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

namespace term {

namespace {

// Kept where a signal handler can reach them.
struct termios savedTermios;
volatile sig_atomic_t active = 0;
int inFd = 0, outFd = 1;
bool mouseOn = false;

constexpr char kEnter[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[2J";
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// The alternate screen is cleared before it is left: a terminal without one (the Linux console)
// is then left blank with the cursor home, where `after` goes, not under the last frame.
constexpr char kLeave[] = "\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[0 q\x1b[?7h\x1b[?1049l";

void Put(const char* text, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(outFd, text, size);
    if (n <= 0) return;
    text += n;
    size -= static_cast<size_t>(n);
  }
}

template <size_t N>
void Put(const char (&text)[N]) {
  Put(text, N - 1);
}

// Reads away whatever the terminal still has to say (late mouse reports above all).
void Drain() {
  char buffer[256];
  for (int i = 0; i < 20; ++i) {
    pollfd p{inFd, POLLIN, 0};
    if (::poll(&p, 1, 10) <= 0 || !(p.revents & POLLIN)) break;
    if (::read(inFd, buffer, sizeof buffer) <= 0) break;
  }
  ::tcflush(inFd, TCIFLUSH);
}

}  // namespace

bool TerminalMode::Enter(int inputFd, int outputFd, bool mouse) {
  inFd = inputFd;
  outFd = outputFd;
  if (::tcgetattr(inFd, &savedTermios) != 0) return false;
  struct termios raw = savedTermios;
  raw.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF));
  raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(inFd, TCSAFLUSH, &raw) != 0) return false;
  mouseOn = mouse;
  active = 1;
  Put(kEnter);
  if (mouseOn) Put(kMouseOn);
  return true;
}

bool TerminalMode::Active() const { return active != 0; }

void TerminalMode::Leave(std::string_view after) {
  if (!active) return;
  if (mouseOn) Put(kMouseOff);
  Drain();
  Put(kLeave);
  ::tcsetattr(inFd, TCSAFLUSH, &savedTermios);
  active = 0;
  Put(after.data(), after.size());
}

void TerminalMode::EmergencyRestore() {
  if (!active) return;
  active = 0;
  if (mouseOn) Put(kMouseOff);
  Put(kLeave);
  ::tcsetattr(inFd, TCSANOW, &savedTermios);
}

}  // namespace term
