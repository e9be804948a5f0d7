/*
 * Runs a box whose button and Esc key are both given CodeDone, so Run has no answer to pass on.
 */
#include "ui/boxes/message_box.h"

#include "ui/dialogs/button.h"
#include "ui/dialogs/key_control.h"
#include "ui/input/key_input.h"

namespace {
constexpr uint8_t kLabelMargin = 4;
}  // namespace

void MessageBox::Create(uint8_t frameStyle, const Text& title) {
  BoxBase::Create(frameStyle, title);
  okLabel_ = "  ~O~K  ";
  // Upper case, because HotkeyOf raises a typed "o" before it is matched.
  okHotkey_ = 'O';
}

void MessageBox::Run() {
  // Measured with its marks: the button sits a little right of the middle.
  const auto labelLength = static_cast<uint8_t>(okLabel_.size());
  SetMinimumWidth(static_cast<uint8_t>(labelLength + kLabelMargin));
  Layout();
  Button ok(static_cast<uint8_t>((OuterWidth() - labelLength) / 2), static_cast<uint8_t>(LineCount() + 1), okLabel_,
            CodeDone);
  KeyControl escape(KeyEsc, CodeDone);
  ok.SetHotkey(okHotkey_);
  // Added first, so the button starts as the current control.
  AddControl(ok);
  AddControl(escape);
  Present();
}
