/*
 * Gives a framed menu a window of its own, created in Init and destroyed in Done; the setters need
 * Init first.
 */
#include "ui/menus/menu.h"

#include "ui/look/look_defaults.h"
#include "ui/windows/movable_window.h"

void Menu::Init() {
  FramedMenu::Init();
  window_ = new MovableWindow;
  window_->Create();
  window_->SetCaption("Menu");
  window_->SetColours(LookDefaults.MenuBorder(), LookDefaults.MenuText(), LookDefaults.MenuCaption(),
                      LookDefaults.MenuCloseBox());
}

void Menu::SetStyleAndTitle(uint8_t style, std::string_view title) {
  frameStyle_ = style;
  window_->SetCaption(title.substr(0, kMenuTextLength));
}

void Menu::Done() {
  FramedMenu::Done();
  // The null test lets Done run twice.
  if (window_ != nullptr) window_->Destroy(true);
  window_ = nullptr;
}
