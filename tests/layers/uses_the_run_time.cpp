// Compiled with the system's include path: what the system may use.
#include "app/main_sequence.h"
#include "base/text.h"
#include "rt/runtime.h"

void UsesTheRunTime() { rt::Delay(1); }
