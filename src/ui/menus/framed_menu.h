#pragma once
// A menu drawn in a frame: its lines inside the window that the menu's Window gives, separators
// joined to the frame, the highlight with its hot letters and marks, and the waiting loop.
#include <cstdint>

#include "ui/menus/abstract_menu.h"

class FramedMenu : public AbstractMenu {
 public:
  // The list's defaults, frame style 6, not shown yet.
  void Init();

  uint8_t ItemAt(uint8_t column, uint8_t row) override;
  void DrawItem(uint8_t n, bool highlighted, bool withDescription) override;
  // The first call shows the menu; later ones find it on the screen as it was left.
  uint16_t Activate() override;
  // Sizes the window round the items, places it (0 centres), shows it and draws every item.
  void Show(uint8_t column, uint8_t row) override;

  uint8_t FrameStyle() const { return frameStyle_; }
  bool IsShown() const { return shown_; }

 protected:
  uint8_t frameStyle_ = 6;
  bool shown_ = false;

 private:
  // After its window was closed while the menu waits on: back at its stored position, with the
  // cursor hidden again on a colour display.
  void ShowAgain();
  // A "-" or "=" line across the window, its ends joined to the sides of the frame.
  void DrawSeparator(uint8_t n, bool doubleLine);
};
