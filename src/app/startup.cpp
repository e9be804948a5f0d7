#include "app/startup.h"

#include "effects/drive_motor.h"
#include "music/pitch_table.h"
#include "rt/console.h"
#include "ui/frames/shadows.h"
#include "ui/input/key_input.h"
#include "ui/input/letter_case.h"
#include "ui/input/mouse_input.h"
#include "ui/look/input_colours.h"
#include "ui/look/look_defaults.h"
#include "ui/screen/display_info.h"
#include "ui/screen/screen.h"

void StartUp() {
  // The console layer: a display in a graphics mode goes to colour text first.
  rt::StartConsole();

  // The user-interface layer, bottom-up.
  DisplayInfo.Init();
  LookDefaults.Init();  // look defaults
  LetterCase.Init();
  MouseInput.Init();
  // key input
  KeyInput.Init();
  MainScreen.Init();
  MainScreen.Create(0, 0, 0);
  ShadowSettings.Init();  // shadow settings
  InputColours.Init();    // input colours

  WaitForDriveMotor();  // drive-motor wait
  BuildPitchTables();   // pitch tables
}
