#pragma once
// For the length of a scope, standard error goes nowhere: libraries that probe for devices say
// on it what they do not find, which the user need not read. Scopes may be open on several
// threads at once (an audio device opens on a thread of its own); stderr comes back when the
// last one closes, or at once with EndAll when a thread may never close its scope (an open
// that never returns), after which nothing quiets it again.
#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace host {

class QuietStderr {
 public:
  QuietStderr() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (ended_) return;
    quieting_ = true;
    if (scopes_++ > 0) return;
    saved_ = ::dup(2);
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (null >= 0) {
      ::dup2(null, 2);
      ::close(null);
    }
  }
  ~QuietStderr() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (!quieting_ || ended_ || --scopes_ > 0) return;
    Restore();
  }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

  // Stderr back now, whatever scope is still open, and quiet no more.
  static void EndAll() {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (ended_) return;
    ended_ = true;
    if (scopes_ > 0) Restore();
    scopes_ = 0;
  }

 private:
  static void Restore() {
    if (saved_ < 0) return;
    ::dup2(saved_, 2);
    ::close(saved_);
    saved_ = -1;
  }

  bool quieting_ = false;
  static inline std::mutex mutex_;
  static inline int scopes_ = 0;
  static inline int saved_ = -1;
  static inline bool ended_ = false;
};

}  // namespace host
