#include "app/main_menu.h"

#include "app/about_box.h"
#include "app/app_state.h"
#include "app/exit_prompt.h"
#include "app/picks.h"
#include "ui/frames/shadows.h"
#include "ui/menus/menu.h"
#include "ui/screen/display_info.h"
#include "ui/windows/movable_window.h"

namespace {

constexpr uint16_t kAbout = 1, kPickEm = 2, kQuit = 99;
constexpr uint16_t kNoHotKey = 0;
constexpr uint8_t kBarRow = 25;  // the title screen's bottom bar, on every display

void AddTheItems(Menu& menu) {
  menu.Add("");
  menu.AddItem("About", kAbout, kNoHotKey, "About this Program.", nullptr);
  menu.Add("-");
  menu.AddItem("Pick 'Em", kPickEm, kNoHotKey, "Have Numora Lite Work its Magic.", nullptr);
  menu.Add("-");
  menu.AddItem("Quit", kQuit, kNoHotKey, "Return to your girly-man operating system.", nullptr);
}

}  // namespace

void MainMenu() {
  Menu menu;
  menu.Init();
  AddTheItems(menu);
  menu.SetPosition(0, 4);              // centred across the screen, top frame row 4
  menu.SetDescriptionAt(20, kBarRow);  // on the bottom bar, after the product's name
  // The window and its shadow are kept above that bar: a description written over the window
  // would travel with it, and the cells saved under the shadow would bring back an old one.
  menu.Window()->SetMoveBounds(1, 1, static_cast<int8_t>(DisplayInfo.Columns()),
                               static_cast<int8_t>(kBarRow - 1 - ShadowSettings.depth));
  menu.SetActive(1);
  menu.Window()->SetCloseBox(false);
  menu.SetAllowEsc(false);  // only the exit prompt ends the menu
  menu.SetStyleAndTitle(1, " Main Menu ");
  do {
    switch (static_cast<uint8_t>(menu.Activate())) {
      case kAbout: AboutBox(); break;
      case kPickEm: LotteryPicks(); break;
      case kQuit: ExitPrompt(); break;
      default: break;
    }
  } while (!QuitRequested);
  menu.Done();
}
