#pragma once
// Scripts for driving dialogs and boxes on the headless host.
#include <cstdint>
#include <string>
#include <vector>

#include "support/scripted_host.h"

namespace support {

// Steps one second apart from 1 s: key names as the host parses them ("Enter", "Shift+Tab",
// "o"), or "click C,R", "double C,R" (two quick left clicks), "right C,R" (a right click) on the
// screen cell at column C, row R. Answers the time (ms) a second after the last step.
int64_t ScriptSteps(support::ScriptedHost& host, const std::vector<std::string>& steps);

}  // namespace support
