/*
 * Only the object that hid the pointer shows it again, so nested scopes restore it once.
 */
#include "ui/input/pointer_out_of_the_way.h"

#include "ui/input/mouse_input.h"

PointerOutOfTheWay::PointerOutOfTheWay(bool needed) {
  if (needed && MouseInput.Visible()) {
    MouseInput.Hide();
    hidden_ = true;
  }
}

PointerOutOfTheWay::~PointerOutOfTheWay() {
  if (hidden_) MouseInput.Show();
}
