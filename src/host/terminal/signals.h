#pragma once
// Signals turned into bytes on a pipe that the host's wait watches, so that they are handled
// at a calm moment; crash signals give the terminal back and then do what they would have done.

namespace term {

class Signals {
 public:
  static void Install();
  static void Uninstall();
  static int ReadFd();  // readable when a signal arrived
  // The next signal that arrived, or 0.
  static int Next();
  // Stops the process as SIGTSTP would have, and returns when it is continued.
  static void StopSelf();
  // Ends the process as `signal` would have.
  [[noreturn]] static void DieOf(int signal);
};

}  // namespace term
