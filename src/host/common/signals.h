#pragma once
// Signals turned into bytes on a pipe that the host's wait watches, so that they are handled at a
// calm moment; crash signals run the host's emergency restore and then do what they would have done.
#include <span>

namespace host {

class Signals {
 public:
  // The signals that end a run from outside.
  static std::span<const int> Ending();

  // `forwarded` go to the pipe; `onCrash` (async-signal-safe, may be null) runs before a crash
  // signal takes its default course.
  static void Install(std::span<const int> forwarded, void (*onCrash)());
  static void Uninstall();
  static int ReadFd();  // readable when a signal arrived
  // The next signal that arrived, or 0.
  static int Next();
  // Stops the process as SIGTSTP would have, and returns when it is continued.
  static void StopSelf();
  // Ends the process as `signal` would have.
  [[noreturn]] static void DieOf(int signal);
};

}  // namespace host
