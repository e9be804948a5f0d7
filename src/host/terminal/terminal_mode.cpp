#include "host/terminal/terminal_mode.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "host/run/signals.h"
#include "host/text/terminal_output.h"

namespace term {

namespace {

// Kept where a signal handler can reach them.
struct termios savedTermios;
volatile sig_atomic_t active = 0;
int inFd = 0, outFd = 1;
bool mouseOn = false;
// Where the bytes go: a non-blocking description of our own, or (when the terminal cannot be
// opened again) the shared one made non-blocking for the run, its flags then kept in sharedFlags.
int writeFd = 1;
int sharedFlags = -1;
// Set once the terminal has taken nothing for a while as it is given back: the rest goes without
// waiting.
volatile sig_atomic_t stalled = 0;

constexpr char kEnter[] = "\x1b[?1049h\x1b[?7l\x1b[?25l\x1b[2J";
constexpr char kMouseOn[] = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr char kMouseOff[] = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";
// Inside GNU screen: asked of the terminal outside it, passed through screen as a device control
// string, so that screen itself never parses mouse reports (while it does, it holds a lone Esc
// back until the next byte). Presses, releases and drags: no reports of a mere move, which
// would reach whatever screen shows, should another window be shown.
constexpr char kScreenMouseOn[] = "\x1bP\x1b[?1000h\x1b[?1002h\x1b[?1006h\x1b\\";
constexpr char kScreenMouseOff[] = "\x1bP\x1b[?1006l\x1b[?1002l\x1b[?1000l\x1b\\";
volatile sig_atomic_t mouseThroughScreen = 0;
// The alternate screen is cleared before it is left: a terminal without one (the Linux console)
// is then left blank with the cursor home, where `after` goes, not under the last frame.
// The terminal's own character set is selected again: the screen may have been drawn with its
// line-drawing set.
constexpr char kLeave[] = "\x1b[0m\x1b(B\x1b[H\x1b[2J\x1b[?25h\x1b[0 q\x1b[?7h\x1b[?1049l";

void OpenWriter() {
  writeFd = host::OpenNonBlocking(outFd);
  if (writeFd >= 0) return;
  writeFd = outFd;
  sharedFlags = ::fcntl(outFd, F_GETFL);
  if (sharedFlags >= 0) ::fcntl(outFd, F_SETFL, sharedFlags | O_NONBLOCK);
}

void CloseWriter() {
  if (writeFd != outFd) ::close(writeFd);
  if (sharedFlags >= 0) ::fcntl(outFd, F_SETFL, sharedFlags);
  writeFd = outFd;
  sharedFlags = -1;
}

// While the terminal is taken: waits for room as long as it takes, unless the run is ending.
void Send(const char* text, size_t size) { host::WriteAll(writeFd, text, size, -1, host::Signals::EndingFd()); }

// While it is given back: best-effort once it has stopped reading.
void GiveBack(const char* text, size_t size) {
  if (host::WriteAll(writeFd, text, size, stalled ? 0 : host::kStalledTerminalMs, -1) == host::WriteEnd::kStalled)
    stalled = 1;
}

template <size_t N>
void GiveBack(const char (&text)[N]) {
  GiveBack(text, N - 1);
}

void SendMouseOn() {
  if (mouseThroughScreen)
    Send(kScreenMouseOn, sizeof kScreenMouseOn - 1);
  else
    Send(kMouseOn, sizeof kMouseOn - 1);
}

void GiveBackMouse() {
  if (!mouseOn) return;
  if (mouseThroughScreen)
    GiveBack(kScreenMouseOff);
  else
    GiveBack(kMouseOff);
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
  mouseOn = mouse;
  return Take();
}

bool TerminalMode::Retake() {
  if (active) CloseWriter();
  active = 0;
  return Take();
}

bool TerminalMode::Take() {
  struct termios raw = savedTermios;
  raw.c_iflag &= static_cast<tcflag_t>(~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF));
  raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
  raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ECHONL | ICANON | ISIG | IEXTEN));
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  if (::tcsetattr(inFd, TCSAFLUSH, &raw) != 0) return false;
  OpenWriter();
  stalled = 0;
  active = 1;
  Send(kEnter, sizeof kEnter - 1);
  if (mouseOn) SendMouseOn();
  return true;
}

void TerminalMode::StartMouse(bool throughScreen) {
  mouseThroughScreen = throughScreen ? 1 : 0;
  mouseOn = true;
  if (active) SendMouseOn();
}

bool TerminalMode::Active() const { return active != 0; }

int TerminalMode::Output() const { return writeFd; }

void TerminalMode::Leave(std::string_view after) {
  if (!active) return;
  GiveBackMouse();
  Drain();
  GiveBack(kLeave);
  // Now, not once the output is sent: a terminal that has stopped reading would never let it be.
  ::tcsetattr(inFd, TCSANOW, &savedTermios);
  active = 0;
  GiveBack(after.data(), after.size());
  CloseWriter();
}

void TerminalMode::Release() {
  if (!active) return;
  GiveBackMouse();
  GiveBack(kLeave);
  active = 0;
  CloseWriter();
}

void TerminalMode::EmergencyRestore() {
  if (!active) return;
  active = 0;
  GiveBackMouse();
  GiveBack(kLeave);
  ::tcsetattr(inFd, TCSANOW, &savedTermios);
  CloseWriter();
}

}  // namespace term
