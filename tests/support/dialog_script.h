#pragma once
// Scripts for driving dialogs and boxes on the headless host.
#include <cstdint>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"

namespace testing_support {

// Steps one second apart from 1 s: key names as the host parses them ("Enter", "Shift+Tab",
// "o"), or "click C,R", "double C,R" (two quick left clicks), "right C,R" (a right click) on the
// screen cell at column C, row R. Answers the time (ms) a second after the last step.
int64_t ScriptSteps(headless::HeadlessHost& host, const std::vector<std::string>& steps);

// Every write made while the mouse pointer shows asks the driver where the pointer is, and the
// stand-in PC takes a run of such questions for a program that waits on input: it lets the
// host jump to the next scripted event, or stops a run whose script is spent, in the middle of
// drawing. Events that do nothing, every 10 ms up to `untilMs`, keep such a jump short and
// the script alive, so that a dialog is driven at the times its script says.
void KeepScriptAlive(headless::HeadlessHost& host, int64_t untilMs);

}  // namespace testing_support
