#include "ui/look/look_defaults.h"

#include "pc/runtime.h"
#include "ui/screen/display_info.h"

TLookDefaults LookDefaults;
TInputColours InputColours;

namespace {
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

void TLookDefaults::SetWindowColours(uint8_t border, uint8_t body, uint8_t closeBox, uint8_t caption) {
  windowBorder_ = border;
  windowBody_ = body;
  windowCloseBox_ = closeBox;
  windowCaption_ = caption;
}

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

void TInputColours::Init() {
  descriptionColour_ = 0;
  if (DisplayInfo.IsColour()) {
    SetLabelColours(78, 76, 79, 76);
    SetButtonColours(32, 46, 47, 46);
    SetInactiveColours(48, 31, 23, 71);
  } else {
    SetLabelColours(7, 15, 15, 15);
    SetButtonColours(7, 15, 15, 15);
    SetInactiveColours(7, 15, 15, 15);
  }
}

void TInputColours::SetLabelColours(uint8_t normalText, uint8_t normalHotkey, uint8_t focusedText,
                                    uint8_t focusedHotkey) {
  label_ = {normalText, normalHotkey, focusedText, focusedHotkey};
}

void TInputColours::SetButtonColours(uint8_t normalText, uint8_t normalHotkey, uint8_t focusedText,
                                     uint8_t focusedHotkey) {
  button_ = {normalText, normalHotkey, focusedText, focusedHotkey};
}

void TInputColours::SetInactiveColours(uint8_t normalText, uint8_t normalHotkey, uint8_t focusedText,
                                       uint8_t focusedHotkey) {
  inactive_ = {normalText, normalHotkey, focusedText, focusedHotkey};
}

ColourPair TInputColours::PairFor(const ColourSet& set, bool active, bool focused) const {
  if (!active) return {inactive_.focusedHotkey, inactive_.focusedHotkey};
  if (focused) return {set.focusedText, set.focusedHotkey};
  return {set.normalText, set.normalHotkey};
}

void HelpBeep() {
  rt::Sound(2000);
  rt::Delay(100);
  rt::NoSound();
}
