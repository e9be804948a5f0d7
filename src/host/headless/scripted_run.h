#pragma once
// A whole run of the program scripted by the keyboard, for tests and tools.
#include <cstdint>

#include "host/headless/headless_host.h"

namespace headless {

// One step every `stepMs` from `startMs`, keys 100 ms apart within a step: a key ends the tune,
// then About and its OK, Pick 'Em and its window, Quit, Exit, and the environmental message's
// OK. Answers the time of the last step.
int64_t ScriptEveryScreenByKeyboard(HeadlessHost& host, int64_t startMs = 0, int64_t stepMs = 1000);

}  // namespace headless
