#pragma once
// The colours and marks that windows and menus take when they are made or drawn, a colour set
// or a monochrome set picked from the display.
#include <cstdint>

class TLookDefaults {
 public:
  // The colour set on a colour display, the monochrome set otherwise (asks DisplayInfo).
  void Init();

  void SetWindowColours(uint8_t border, uint8_t body, uint8_t closeBox, uint8_t caption);
  void SetMenuColours(uint8_t border, uint8_t caption, uint8_t closeBox, uint8_t highlightedHotLetter,
                      uint8_t highlightedText, uint8_t hotLetter, uint8_t text, uint8_t notSelectable);

  uint8_t WindowBorder() const { return windowBorder_; }
  uint8_t WindowBody() const { return windowBody_; }
  uint8_t WindowCaption() const { return windowCaption_; }
  uint8_t WindowCloseBox() const { return windowCloseBox_; }
  uint16_t WindowMoveKey() const { return windowMoveKey_; }
  uint8_t MenuBorder() const { return menuBorder_; }
  uint8_t MenuCaption() const { return menuCaption_; }
  uint8_t MenuCloseBox() const { return menuCloseBox_; }
  uint8_t MenuHighlightedHotLetter() const { return menuHighlightedHotLetter_; }
  uint8_t MenuHighlightedText() const { return menuHighlightedText_; }
  uint8_t MenuHotLetter() const { return menuHotLetter_; }
  uint8_t MenuText() const { return menuText_; }  // also the menu window's body
  uint8_t MenuNotSelectable() const { return menuNotSelectable_; }
  // 0: no mark; otherwise written left and right of the highlighted item (a space beside the others).
  char MenuLeftMark() const { return menuLeftMark_; }
  char MenuRightMark() const { return menuRightMark_; }

 private:
  uint8_t windowBorder_ = 0, windowBody_ = 0, windowCaption_ = 0, windowCloseBox_ = 0;
  uint16_t windowMoveKey_ = 0;
  uint8_t menuBorder_ = 0, menuCaption_ = 0, menuCloseBox_ = 0;
  uint8_t menuHighlightedHotLetter_ = 0, menuHighlightedText_ = 0, menuHotLetter_ = 0, menuText_ = 0;
  uint8_t menuNotSelectable_ = 0;
  char menuLeftMark_ = 0, menuRightMark_ = 0;
};

extern TLookDefaults LookDefaults;
