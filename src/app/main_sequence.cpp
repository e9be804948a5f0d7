/*
 * Runs start-up and then each screen in turn; control never comes back, because the sequence ends
 * in a halt.
 */
#include "app/main_sequence.h"

#include "app/environment_screen.h"
#include "app/farewell.h"
#include "app/main_menu.h"
#include "app/seed_from_clock.h"
#include "app/splash_screen.h"
#include "app/startup.h"
#include "app/title_screen.h"
#include "rt/console.h"
#include "rt/runtime.h"
#include "ui/screen/screen.h"

void MainSequence() {
  rt::SetCheckBreak(false);
  SeedFromTimeOfDay();
  TitleScreen();
  SplashScreen();
  MainMenu();
  EnvironmentScreen();
  Farewell();
  // A normal halt leaves the cursor alone, so it is restored here.
  MainScreen.RestoreCursor();
  rt::Halt(0);
}

void RunNumora() {
  StartUp();
  MainSequence();
}
