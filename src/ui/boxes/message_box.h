#pragma once
// A message box: text lines above a single OK button; Enter, Esc, "O" or a click on OK dismiss
// it.
#include <cstdint>

#include "base/text.h"
#include "ui/boxes/box_base.h"

class MessageBox : public BoxBase {
 public:
  void Create(uint8_t frameStyle, const Text& title);
  void Run();

 private:
  Text okLabel_;
  uint16_t okHotkey_ = 0;
};
