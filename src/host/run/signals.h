#pragma once
// Signals turned into bytes on a pipe that the host's wait watches, so that they are handled at a
// calm moment; crash signals run the host's emergency restore and then do what they would have done.
// Every signal whose default is to end the process is one or the other, so that no run ends
// without giving back what it took; SIGPIPE and SIGXFSZ are ignored, so that a write that cannot
// be done fails with an error instead.
#include <span>

namespace host {

class Signals {
 public:
  // The signals that end a run from outside (all that would end the process, but the crashes and
  // the ignored two) and `hostSignals` (those the host handles itself: a stop, a resize) go to the
  // pipe; `onCrash` (async-signal-safe, may be null) runs before a crash signal takes its default
  // course.
  static void Install(std::span<const int> hostSignals, void (*onCrash)());
  static void Uninstall();
  static int ReadFd();  // readable when a signal arrived
  // The next signal that arrived, or 0.
  static int Next();
  // Readable from the first ending signal on, whatever was read from the pipe: for a wait that
  // is not the host's (a write the terminal does not take) and must not outlast the run.
  static int EndingFd();
  // The first ending signal that arrived, or 0.
  static int EndedBy();
  // Stops the process as SIGTSTP would have, and returns when it is continued; at once when a
  // SIGCONT has come since the last SIGTSTP.
  static void StopSelf();
  // Ends the process as `signal` would have.
  [[noreturn]] static void DieOf(int signal);
  // SIGPIPE and SIGXFSZ ignored, and nothing else: for a run that only writes its output, whose
  // writes must fail with an error rather than end it unannounced.
  static void IgnoreWriteSignals();
};

}  // namespace host
