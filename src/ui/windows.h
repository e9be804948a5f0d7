#pragma once
// Windows: framed ones, movable ones, and what the window layer does when things go wrong.
#include "ui/framed_window.h"
#include "ui/movable_window.h"

// Fatal: writes "ZorEDU error: " and the message for the number, and ends the program with
// exit code 0, leaving the screen as it is.
[[noreturn]] void ReportWindowError(int number);

// The refusal: a falling two-tone beep.
void ErrorBeep();
