// How keys and clicks move the highlight of a menu and choose an item.
#include "ui/input/key_input.h"
#include "ui/input/letter_case.h"
#include "ui/input/mouse_input.h"
#include "ui/menus/abstract_menu.h"

void AbstractMenu::Select(uint8_t n) {
  // A pending redraw lets even the active item through, so its highlight gets drawn.
  if (n == active_ && !redrawPending_) return;
  // The old item goes first: drawing it erases its description, which would otherwise wipe the new
  // one at the same place.
  DrawItem(active_, false, true);
  active_ = n;
  DrawItem(n, true, true);
}

// Up and Down step over the lines that cannot be chosen, wrapping round the ends; with nothing
// else to choose they come back to the active item.
void AbstractMenu::MoveUp() {
  if (active_ == 0) return;
  uint8_t n = active_;
  // With 5 items, Up from 1 tries 5, then 4, until one can be chosen.
  do n = n == 1 ? count_ : static_cast<uint8_t>(n - 1);
  while (n != active_ && !Choosable(n));
  Select(n);
}

void AbstractMenu::MoveDown() {
  if (active_ == 0) return;
  uint8_t n = active_;
  do n = n == count_ ? 1 : static_cast<uint8_t>(n + 1);
  while (n != active_ && !Choosable(n));
  Select(n);
}

void AbstractMenu::MoveHome() {
  if (const uint8_t n = FirstChoosable(); n != 0) Select(n);
}

void AbstractMenu::MoveEnd() {
  for (uint8_t n = count_; n >= 1; --n) {
    if (Choosable(n)) {
      Select(n);
      return;
    }
  }
}

int32_t AbstractMenu::Choose() const {
  const MenuItem* item = ItemNumber(active_);
  // An empty menu has active_ 0, so Enter answers 0 and the waiting goes on.
  return item != nullptr && item->code != 0 ? item->code : active_;
}

int32_t AbstractMenu::MouseChoice(uint8_t column, uint8_t row) {
  uint8_t n = ItemAt(column, row);
  if (n == 0) return 0;
  Select(n);
  for (;;) {
    bool left = false, middle = false, right = false;
    MouseInput.Status(left, middle, right, column, row);
    if (!left) break;
    n = ItemAt(column, row);
    // Off the items the highlight stays, so releasing the button there still chooses the last item
    // passed over.
    if (n != 0) Select(n);
  }
  return Choose();
}

void AbstractMenu::CallHelp() {
  const MenuItem* item = ItemNumber(active_);
  help_(item != nullptr ? item->code : 0);
}

int32_t AbstractMenu::ProcessKey(uint16_t key, uint8_t column, uint8_t row) {
  // The cast to a byte keeps characters above 127 from turning into large key codes where char is
  // signed.
  const uint16_t wanted =
      LetterCase.IsLower(key) ? static_cast<uint8_t>(LetterCase.Upper(static_cast<char>(key))) : key;
  uint8_t n = 1;
  for (const MenuItem* item = first_; item != nullptr; item = item->next, ++n) {
    // Hot keys are tried before help, Esc and the cursor keys, so an item can take over any of
    // those.
    if (item->selectable && item->hotKey != 0 && item->hotKey == wanted) {
      Select(n);
      return Choose();
    }
  }
  if (key == helpKey_) {
    CallHelp();
    return 0;
  }
  switch (key) {
    case KeyEsc:
    case KeyWindowClose: return allowEsc_ ? -1 : 0;
    case KeyEnter: return Choose();
    case MouseLeft: return MouseChoice(column, row);
    case KeyUp: MoveUp(); break;
    case KeyDown: MoveDown(); break;
    case KeyHome: MoveHome(); break;
    case KeyEnd: MoveEnd(); break;
    default: break;
  }
  return 0;
}
