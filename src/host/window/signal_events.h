#pragma once
// The signals the host was told of, taken off their pipe by a thread of their own and put into
// SDL's event queue, so that a window waiting for events wakes as soon as one arrives.
#include <SDL.h>

#include <cstdint>
#include <thread>

namespace window {

class SignalEvents {
 public:
  SignalEvents();
  ~SignalEvents();
  SignalEvents(const SignalEvents&) = delete;
  SignalEvents& operator=(const SignalEvents&) = delete;

  // The signal the event brings, or 0 when it is not one of these.
  int SignalOf(const SDL_Event& event) const;

 private:
  void Forward();

  uint32_t type_;
  int stop_[2] = {-1, -1};
  std::thread thread_;
};

}  // namespace window
