/*
 * Turns window error numbers into a message that ends the program, and sounds the beep for a
 * refused action that lets it go on.
 */
#include "ui/windows/window_errors.h"

#include "base/text.h"
#include "rt/console.h"
#include "rt/runtime.h"

namespace {

const char* WindowErrorMessage(int number) {
  switch (number) {
    case 1: return "Not enough memory to create window";
    case 2: return "Invalid window dimensions";
    case 3: return "Not enough memory to create RadevOri";
    // Covers every number outside 1 to 3.
    default: return "Unknown Error";
  }
}

}  // namespace

void ReportWindowError(int number) {
  rt::WriteLn(Text("ZorEDU error: ") + WindowErrorMessage(number));
  rt::FatalHalt(0);
}

void ErrorBeep() {
  rt::Sound(800);
  rt::Delay(150);
  rt::Sound(600);
  rt::Delay(100);
  rt::NoSound();
}
