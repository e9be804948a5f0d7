#pragma once
// What the window layer does when things go wrong.

// Fatal: writes "ZorEDU error: " and the message for the number, and ends the program with
// exit code 0, leaving the screen as it is.
[[noreturn]] void ReportWindowError(int number);

// The refusal: a falling two-tone beep.
void ErrorBeep();
