#pragma once
// Thrown out of a host's wait when the run ends from outside: a signal, or the terminal or window
// gone. The PC is taken down on the way.
namespace host {

struct HostEnd {
  int signal = 0;  // the signal that ended it, or 0; the process dies of it once the host has cleaned up
  int status = 0;  // the exit status otherwise

  static HostEnd OfSignal(int signal) { return {signal, 128 + signal}; }
};

}  // namespace host
