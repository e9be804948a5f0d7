#pragma once
// A prompt box: text lines above up to three buttons; answers the code of the one chosen,
// CodeDone for F10, CodeCancel for Esc or the close box. Buttons 1 and 2 start as OK (3) and
// Cancel (4).
#include <array>
#include <cstdint>

#include "base/text.h"
#include "ui/boxes/box_base.h"

class PromptBox : public BoxBase {
 public:
  static constexpr uint8_t kMaxButtons = 3;

  void Create(uint8_t frameStyle, const Text& title);
  // Button 1 to 3; a label is cut to 25 characters, a hotkey of 0 is none. Setting button 3
  // adds it; other numbers are ignored.
  void SetButton(uint8_t number, const Text& label, uint16_t hotkey, uint8_t code);
  uint8_t Run();

 private:
  struct ButtonRecord {
    Text label;
    uint8_t code = 0;
    uint16_t hotkey = 0;
    uint8_t visibleLength = 0;  // the label without its "~" marks
  };

  std::array<ButtonRecord, kMaxButtons> buttons_;
  uint8_t buttonCount_ = 0;
};
