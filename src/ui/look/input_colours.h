#pragma once
// The colours that controls are drawn with, a colour set or a monochrome set picked from the
// display.
#include <cstdint>

// Four attributes of a control: its text and hotkey colours, unfocused and focused.
struct ColourSet {
  uint8_t normalText = 0, normalHotkey = 0, focusedText = 0, focusedHotkey = 0;
};

// What a control is drawn with: `hotkey` is the highlight of WriteHighlighted, `text` the normal one.
struct ColourPair {
  uint8_t text = 0, hotkey = 0;
};

class TInputColours {
 public:
  // The colour sets on a colour display, the monochrome ones otherwise (asks DisplayInfo).
  void Init();

  void SetLabelColours(uint8_t normalText, uint8_t normalHotkey, uint8_t focusedText, uint8_t focusedHotkey);
  void SetButtonColours(uint8_t normalText, uint8_t normalHotkey, uint8_t focusedText, uint8_t focusedHotkey);
  void SetInactiveColours(uint8_t normalText, uint8_t normalHotkey, uint8_t focusedText, uint8_t focusedHotkey);

  const ColourSet& LabelColours() const { return label_; }
  const ColourSet& ButtonColours() const { return button_; }
  const ColourSet& InactiveColours() const { return inactive_; }
  // 0: descriptions are written plain, keeping the attributes on the screen.
  uint8_t DescriptionColour() const { return descriptionColour_; }

  // A control's pair from its own set: inactive takes the inactive set's fourth value for both,
  // focused the set's second half, anything else its first half.
  ColourPair PairFor(const ColourSet& set, bool active, bool focused) const;

 private:
  ColourSet label_, button_, inactive_;
  uint8_t descriptionColour_ = 0;
};

extern TInputColours InputColours;
