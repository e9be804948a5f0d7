#pragma once
// Taking the terminal for the program's screen and giving it back exactly as it was.
#include <string_view>

namespace term {

class TerminalMode {
 public:
  // Raw input (no echo, no line editing, no keyboard signals, no flow control, CR kept as 13),
  // the alternate screen, autowrap off, the cursor hidden, and mouse reporting when asked.
  bool Enter(int inputFd, int outputFd, bool mouse);
  // Mouse reporting off, pending input drained, everything given back; `after` is written to
  // the normal screen once it is back. Bounded in time: what a terminal that has stopped reading
  // does not take is dropped.
  void Leave(std::string_view after = {});
  // After a stop that could not be caught, in the foreground again: the same modes taken again
  // (whatever the shell set meanwhile), the original ones still the ones given back at the end.
  bool Retake();
  // The terminal went to the shell while the program was stopped by a signal it cannot catch: the
  // screen is given back (mouse reporting off, the normal screen), the modes left as the shell set
  // them, since a job in the background cannot set them without being stopped.
  void Release();
  bool Active() const;
  // Mouse reporting from now on (and whenever the terminal is taken again): through GNU screen to
  // the terminal outside it when `throughScreen`.
  void StartMouse(bool throughScreen);
  // Where the screen's bytes go while the terminal is taken: it does not block.
  int Output() const;

  // For signal handlers: gives the terminal back using only async-signal-safe calls.
  static void EmergencyRestore();

 private:
  bool Take();
};

}  // namespace term
