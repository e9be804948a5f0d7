#pragma once
// The default help: a short high beep.

void HelpBeep();
