/*
 * Holds the default look of windows and menus. Init replaces every value, so custom colours must
 * be set after it, and DisplayInfo must be ready before.
 */
#include "ui/look/look_defaults.h"

#include "ui/screen/display_info.h"

TLookDefaults LookDefaults;

namespace {
// The same value as KeyCtrlF5 in key_input.h; the two must stay equal.
constexpr uint16_t kCtrlF5 = 354;
}  // namespace

void TLookDefaults::Init() {
  windowMoveKey_ = kCtrlF5;
  if (DisplayInfo.IsColour()) {
    SetWindowColours(76, 79, 67, 78);
    SetMenuColours(23, 30, 27, 78, 79, 30, 31, 23);
    menuLeftMark_ = menuRightMark_ = 0;
  } else {
    SetWindowColours(112, 112, 112, 112);
    SetMenuColours(112, 112, 112, 7, 15, 15, 112, 8);
    menuLeftMark_ = 16;   // a pointer to the right
    menuRightMark_ = 17;  // a pointer to the left
  }
}

// The close box comes before the caption, and as all four share a type a swapped pair compiles
// unnoticed.
void TLookDefaults::SetWindowColours(uint8_t border, uint8_t body, uint8_t closeBox, uint8_t caption) {
  windowBorder_ = border;
  windowBody_ = body;
  windowCloseBox_ = closeBox;
  windowCaption_ = caption;
}

// The highlighted pair precedes the plain one: the colour set highlights with 78 and 79, and draws
// other items with 30 and 31.
void TLookDefaults::SetMenuColours(uint8_t border, uint8_t caption, uint8_t closeBox, uint8_t highlightedHotLetter,
                                   uint8_t highlightedText, uint8_t hotLetter, uint8_t text, uint8_t notSelectable) {
  menuBorder_ = border;
  menuCaption_ = caption;
  menuCloseBox_ = closeBox;
  menuHighlightedHotLetter_ = highlightedHotLetter;
  menuHighlightedText_ = highlightedText;
  menuHotLetter_ = hotLetter;
  menuText_ = text;
  menuNotSelectable_ = notSelectable;
}
