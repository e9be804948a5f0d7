// What the system may use: its own folders and the run time.
#include "app/main_sequence.h"
#include "base/text.h"
#include "rt/bios_data.h"
#include "rt/runtime.h"

void UsesTheRunTime() { rt::Delay(rt::bda::kTickCount); }
