/*
 * Runs a thread that polls the signal pipe and a stop pipe, pushing each signal into SDL's queue
 * under an event type registered for it; the destructor writes to the stop pipe and joins.
 */
#include "host/window/signal_events.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "host/run/signals.h"

namespace window {

SignalEvents::SignalEvents() : type_(SDL_RegisterEvents(1)) {
  // On failure no thread starts, and the destructor skips the join.
  if (type_ == static_cast<uint32_t>(-1) || ::pipe2(stop_, O_CLOEXEC) != 0) return;
  thread_ = std::thread(&SignalEvents::Forward, this);
}

SignalEvents::~SignalEvents() {
  if (thread_.joinable()) {
    const char byte = 0;
    [[maybe_unused]] const ssize_t n = ::write(stop_[1], &byte, 1);
    thread_.join();
  }
  for (const int fd : stop_)
    if (fd >= 0) ::close(fd);
}

int SignalEvents::SignalOf(const SDL_Event& event) const {
  return event.type == type_ && type_ != static_cast<uint32_t>(-1) ? event.user.code : 0;
}

void SignalEvents::Forward() {
  for (;;) {
    pollfd fds[2] = {{host::Signals::ReadFd(), POLLIN, 0}, {stop_[0], POLLIN, 0}};
    if (::poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return;
    }
    // Stop goes first: signals still waiting then are not forwarded.
    if (fds[1].revents != 0) return;
    if ((fds[0].revents & POLLIN) == 0) continue;
    while (const int signal = host::Signals::Next()) {
      SDL_Event event{};
      event.type = type_;
      event.user.code = signal;
      SDL_PushEvent(&event);
    }
  }
}

}  // namespace window
