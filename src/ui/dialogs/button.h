#pragma once
// A push button: a one-row face with its hotkey letters marked by "~", and a half-block shadow
// under it and to its right.
#include <cstdint>

#include "base/text.h"
#include "ui/dialogs/control.h"

class Button : public Control {
 public:
  static constexpr size_t kMaxLabelLength = 25;

  // The face runs from (column, row) as wide as the label without its marks; a longer label is
  // cut to kMaxLabelLength characters.
  Button(uint8_t column, uint8_t row, const Text& label, uint8_t code);

  bool HitTest(uint8_t column, uint8_t row) override;
  bool CanFocus() override { return true; }
  bool HotkeyMatch(uint16_t key) override;
  void Draw(DrawState state) override;
  // Drawn focused; chosen by its hotkey (either case) or a left click.
  uint8_t Enter(uint16_t key, uint8_t column, uint8_t row) override;
  // Pressed by Enter or a left click while it has the focus.
  uint8_t HandleKey(uint16_t key, uint8_t column, uint8_t row) override;
  bool Leave() override;

  uint8_t Code() const { return code_; }

 private:
  void DrawShadow();
  void Chosen() { DialogCancelPending = code_ == CodeCancel; }

  Text label_;
  uint8_t code_;
};
