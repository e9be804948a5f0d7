/*
 * Starts a tone, waits 100 ms and stops it, blocking the caller meanwhile.
 */
#include "ui/look/help_beep.h"

#include "rt/runtime.h"

void HelpBeep() {
  rt::Sound(2000);
  rt::Delay(100);
  rt::NoSound();
}
