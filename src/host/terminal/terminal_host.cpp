#include "host/terminal/terminal_host.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <utility>

#include "host/run/host_end.h"
#include "host/run/signals.h"
#include "host/terminal/screen_placement.h"
#include "host/text/terminal_output.h"
#include "pc/seam/machine_port.h"

namespace term {

TerminalHost::TerminalHost(int inputFd, int outputFd, host::ColourDepth depth, TerminalMode& mode, bool mouse,
                           const Drawing& drawing)
    : in_(inputFd), out_(outputFd), depth_(depth), drawing_(drawing), mode_(mode), mouse_(mouse) {
  reader_ = host::OpenNonBlockingReader(in_);
  size_ = QuerySize();
}

TerminalHost::~TerminalHost() {
  if (reader_ >= 0) ::close(reader_);
}

bool TerminalHost::InForeground() const { return ::tcgetpgrp(in_) == ::getpgrp(); }

TerminalSize TerminalHost::QuerySize() const {
  winsize ws{};
  // A terminal may report a size of zero without an error, so that is treated like a failed call.
  if (::ioctl(out_, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return {80, 25};
  return {ws.ws_col, ws.ws_row};
}

void TerminalHost::WriteOut(const std::string& bytes) {
  // A terminal that has stopped reading is waited for, but a signal still ends the run.
  switch (host::WriteAll(mode_.Output(), bytes.data(), bytes.size(), -1, host::Signals::EndingFd())) {
    case host::WriteEnd::kWritten: return;
    case host::WriteEnd::kInterrupted: throw host::HostEnd::OfSignal(host::Signals::EndedBy());
    default: throw host::HostEnd{0, 1};
  }
}

void TerminalHost::Present(const pc::Frame& frame) {
  // The PC presents at every wait, every 12 ms while the tune plays; most frames repeat the last.
  if (presented_ && lastFrame_ && *lastFrame_ == frame) return;
  lastFrame_ = frame;
  if (suspended_) return;
  TerminalUpdate update = RenderUpdate(std::move(presented_), frame, size_, depth_, drawing_);
  presented_ = std::move(update.presented);
  if (!update.bytes.empty()) WriteOut(update.bytes);
}

void TerminalHost::Repaint() {
  if (suspended_) return;
  if (!lastFrame_) return;
  TerminalUpdate update = FullRepaint(*lastFrame_, size_, depth_, drawing_);
  presented_ = std::move(update.presented);
  WriteOut(update.bytes);
}

void TerminalHost::HandleSignal(int signal) {
  switch (signal) {
    case SIGWINCH:
      size_ = QuerySize();
      Repaint();
      return;
    case SIGCONT:
      if (suspended_) {
        TryResume();
      } else if (!InForeground()) {
        // Stopped by a signal that cannot be caught and continued in the background: the shell
        // has the terminal. It is taken again once the job is in the foreground.
        mode_.Release();
        suspended_ = true;
      } else if (mode_.Retake()) {
        // Stopped and continued in the foreground: whoever had the terminal meanwhile may have
        // changed its modes and its screen.
        size_ = QuerySize();
        Repaint();
      }
      return;
    case SIGTSTP:
      mode_.Leave();
      suspended_ = true;
      host::Signals::StopSelf();
      TryResume();
      return;
    default: throw host::HostEnd::OfSignal(signal);
  }
}

// Takes the terminal again only in the foreground. A job continued in the background is looked
// at again at each wake, which comes often while it waits: `fg` sends no SIGCONT to a job that
// is running.
void TerminalHost::TryResume() {
  if (!InForeground()) return;
  if (!mode_.Enter(in_, out_, mouse_)) return;
  suspended_ = false;
  size_ = QuerySize();
  Repaint();
}

void TerminalHost::Deliver(pc::MachinePort& pc, const std::vector<InputEvent>& events) {
  const ScreenPlacement placement = PlaceScreen(size_, pc.TextColumns(), pc.TextRows());
  // While the size notice shows, nobody sees the screen: input is not for it. A button held
  // when the terminal shrank is let go.
  if (!placement.fits) {
    if (!events.empty() && buttons_ != 0) pc.MouseButtons(buttons_ = 0);
    return;
  }
  for (const InputEvent& event : events) {
    if (const auto* key = std::get_if<KeyEvent>(&event)) {
      pc.PushKey(key->key);
      continue;
    }
    const auto& mouse = std::get<MouseEvent>(event);
    const DriverPosition at = ToDriverPosition(placement, mouse.column, mouse.row);
    // The pointer moves before the buttons change, so that a press or release takes effect at its
    // own position.
    pc.MouseMoveTo(at.x, at.y);
    // Any other button gives 0, which leaves the held buttons in buttons_ unchanged below.
    const uint8_t bit = mouse.button == MouseButton::kLeft     ? pc::mouse_button::kLeft
                        : mouse.button == MouseButton::kRight  ? pc::mouse_button::kRight
                        : mouse.button == MouseButton::kMiddle ? pc::mouse_button::kMiddle
                                                               : 0;
    if (mouse.action == MouseAction::kPress) buttons_ |= bit;
    if (mouse.action == MouseAction::kRelease) buttons_ = static_cast<uint8_t>(buttons_ & ~bit);
    if (mouse.action != MouseAction::kMove) pc.MouseButtons(buttons_);
  }
}

void TerminalHost::ReadInput(pc::MachinePort& pc) {
  // Never a read that waits: another process of the terminal (the shell, once this job is sent
  // to the background) may have taken what poll saw.
  char buffer[1024];
  size_t wanted = sizeof buffer;
  if (reader_ < 0) {
    int available = 0;
    if (::ioctl(in_, FIONREAD, &available) != 0) throw host::HostEnd{0, 1};
    // Nothing there after POLLIN: the terminal hung up (a read says so) or the input is gone.
    wanted = std::min(wanted, static_cast<size_t>(std::max(available, 1)));
    if (available == 0) {
      pollfd p{in_, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0 || !(p.revents & (POLLHUP | POLLERR))) return;
    }
  }
  const ssize_t n = ::read(reader_ >= 0 ? reader_ : in_, buffer, wanted);
  if (n == 0) throw host::HostEnd{0, 1};
  if (n < 0) {
    if (errno == EINTR || errno == EAGAIN) return;
    throw host::HostEnd{0, 1};
  }
  Deliver(pc, decoder_.Feed(std::string_view(buffer, static_cast<size_t>(n)), NowMs()));
}

void TerminalHost::Wait(pc::MachinePort& pc, int64_t deadline) {
  if (!typed_.empty()) {
    Deliver(pc, decoder_.Feed(std::exchange(typed_, {}), NowMs()));
    return;
  }
  for (;;) {
    if (suspended_) TryResume();
    const int64_t now = Now();
    int64_t until = deadline;
    if (const auto escape = decoder_.NextDeadline()) until = std::min(until, *escape * 1000);
    until = std::min(until, KeepSoundUp(now));
    // In the background the terminal is the shell's: its input is not looked at, and the job
    // looks often whether it is in the foreground again.
    if (suspended_) until = std::min(until, now + kBackgroundLookUs);
    if (deadline != pc::kForever && now >= deadline) return;
    // To the microsecond: a wait in whole milliseconds would wake each note up to one late.
    const int64_t timeoutUs = std::clamp<int64_t>(until == pc::kForever ? 0 : until - now, 0, 60'000'000);
    const timespec timeout{timeoutUs / 1'000'000, timeoutUs % 1'000'000 * 1000};
    pollfd fds[2] = {{suspended_ ? -1 : in_, POLLIN, 0}, {host::Signals::ReadFd(), POLLIN, 0}};
    const int ready = ::ppoll(fds, 2, until == pc::kForever ? nullptr : &timeout, nullptr);
    if (ready < 0 && errno != EINTR) throw host::HostEnd{0, 1};
    bool news = false;
    if (ready > 0 && (fds[1].revents & POLLIN)) {
      while (const int signal = host::Signals::Next()) HandleSignal(signal);
      news = true;
    }
    if (ready > 0 && !suspended_ && (fds[0].revents & (POLLIN | POLLHUP | POLLERR))) {
      ReadInput(pc);
      news = true;
    }
    const auto settled = decoder_.Tick(NowMs());
    if (!settled.empty()) {
      Deliver(pc, settled);
      news = true;
    }
    if (news) return;
  }
}

}  // namespace term
