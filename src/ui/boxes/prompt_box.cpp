#include "ui/boxes/prompt_box.h"

#include <algorithm>
#include <optional>

#include "ui/dialogs/button.h"
#include "ui/dialogs/dialog_keys.h"

void PromptBox::Create(uint8_t frameStyle, const Text& title) {
  BoxBase::Create(frameStyle, title);
  buttonCount_ = 2;
  SetButton(1, "  ~O~K  ", 'O', CodeDone);
  SetButton(2, " ~C~ancel ", 'C', CodeCancel);
}

void PromptBox::SetButton(uint8_t number, const Text& label, uint16_t hotkey, uint8_t code) {
  if (number < 1 || number > kMaxButtons) return;
  ButtonRecord& record = buttons_[number - 1];
  record.label = label.substr(0, Button::kMaxLabelLength);
  record.code = code;
  record.hotkey = hotkey;
  record.visibleLength = static_cast<uint8_t>(StripChar(record.label, '~').size());
  if (number == kMaxButtons) buttonCount_ = kMaxButtons;
}

uint8_t PromptBox::Run() {
  int sum = 0;
  for (uint8_t i = 0; i < buttonCount_; ++i) sum += buttons_[i].visibleLength;
  SetMinimumWidth(static_cast<uint8_t>(buttonCount_ + 1 + sum));
  Layout();

  // The room the faces leave is shared out before, between and after them; at least a column, so
  // that no face lands on the frame of a box too narrow for its buttons.
  const int gap = std::max((OuterWidth() - sum) / (buttonCount_ + 1), 1);
  std::array<std::optional<Button>, kMaxButtons> faces;
  int column = gap;
  const auto row = static_cast<uint8_t>(LineCount() + 1);
  for (uint8_t i = 0; i < buttonCount_; ++i) {
    const ButtonRecord& record = buttons_[i];
    if (i > 0) column += gap + buttons_[i - 1].visibleLength;
    faces[i].emplace(static_cast<uint8_t>(column), row, record.label, record.code);
    if (record.hotkey != 0) faces[i]->SetHotkey(record.hotkey);
    AddControl(*faces[i]);
  }
  DialogKeys keys;
  AddControl(keys);
  return Present();
}
