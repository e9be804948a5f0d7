/*
 * Holds the attribute sets for labels, buttons and inactive controls and picks the pair to draw
 * one with. Init loads the defaults and so overwrites earlier Set calls; it needs DisplayInfo to
 * know the display by then.
 */
#include "ui/look/input_colours.h"

#include "ui/screen/display_info.h"

TInputColours InputColours;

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

// Inactive is tested first, so focus makes no difference to such a control. With the colour
// defaults a focused label gets 79 and 76, an inactive one 71 for both, which hides its hotkey.
ColourPair TInputColours::PairFor(const ColourSet& set, bool active, bool focused) const {
  if (!active) return {inactive_.focusedHotkey, inactive_.focusedHotkey};
  if (focused) return {set.focusedText, set.focusedHotkey};
  return {set.normalText, set.normalHotkey};
}
