#pragma once
// Menus: a vertical list of items in a movable window of its own. The user moves the highlight
// with the cursor keys or the mouse and chooses with Enter, a click or an item's hot key;
// the highlighted item's description shows at a fixed place on the screen meanwhile.
//
// Init, the adds and setters, then Activate as often as needed (the menu stays on the screen
// between calls), then Done, which puts back the screen under it.
#include <cstdint>
#include <string_view>

#include "ui/menus/framed_menu.h"

class MovableWindow;

class Menu : public FramedMenu {
 public:
  // The defaults of a menu, and its window on the heap: caption "Menu" and the look defaults'
  // menu colours.
  void Init();
  // The title becomes the window's caption.
  void SetStyleAndTitle(uint8_t style, std::string_view title);
  // Releases the items, then the window, which gives back the screen under it.
  void Done() override;
  MovableWindow* Window() override { return window_; }

 private:
  MovableWindow* window_ = nullptr;
};
