#include "app/main_sequence.h"

#include "app/environment_screen.h"
#include "app/farewell.h"
#include "app/main_menu.h"
#include "app/splash_screen.h"
#include "app/startup.h"
#include "app/title_screen.h"
#include "base/random.h"
#include "pc/runtime.h"
#include "ui/screen/screen.h"

namespace {

void SeedFromTimeOfDay() {
  rt::Regs r;
  r.ax = 0x2C00;
  rt::Intr(0x21, r);
  Random.Seed(static_cast<uint32_t>(r.dx) << 16 | r.cx);
}

}  // namespace

void MainSequence() {
  rt::SetCheckBreak(false);
  SeedFromTimeOfDay();
  TitleScreen();
  SplashScreen();
  MainMenu();
  EnvironmentScreen();
  Farewell();
  MainScreen.RestoreCursor();
  rt::Halt(0);
}

void RunNumora() {
  StartUp();
  MainSequence();
}
