#include "app/startup.h"

#include "pc/pc.h"
#include "ui/display_info.h"
#include "ui/mouse.h"
#include "ui/screen.h"

void StartUp() {
  // The console layer: a display in a graphics mode goes to colour text first.
  pc::Machine().GetConsole().Start();

  // The user-interface layer, bottom-up.
  DisplayInfo.Init();
  // look defaults
  MouseInput.Init();
  // key input
  MainScreen.Init();
  MainScreen.Create(0, 0, 0);
  // shadow settings
  // input colours

  // drive-motor wait
  // pitch tables
}
