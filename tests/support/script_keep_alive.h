#pragma once
// Every write made while the mouse pointer shows asks the driver where the pointer is, and the
// stand-in PC takes a run of such questions for a program that waits on input: it lets the
// host jump to the next scripted event, or stops a run whose script is spent, in the middle of
// drawing. Events that do nothing, one every millisecond up to `untilMs`, keep such a jump
// short and the script alive, so that a dialog can be driven at the times its script says.
#include <cstdint>

#include "host/headless/headless_host.h"

namespace testing_support {

inline void KeepScriptAlive(headless::HeadlessHost& host, int64_t untilMs) {
  for (int64_t at = 1; at <= untilMs; ++at) host.Call(at, [](pc::Pc&) {});
}

}  // namespace testing_support
