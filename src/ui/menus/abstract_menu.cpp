/*
 * Holds a menu's items as a linked list numbered from 1 and turns keys and clicks into a moved
 * highlight or a result. Init comes first, then items are appended at the tail. ProcessKey sends a
 * key to a move, a choice or the help, and the moves pass through Select, which draws by way of
 * the DrawItem that a derived menu supplies. The highlighted number, active_, ties these together:
 * moves change it, and Choose and CallHelp read it. Done ends the menu by giving its heap blocks
 * back.
 */
#include "ui/menus/abstract_menu.h"

#include <algorithm>

#include "base/text.h"
#include "rt/heap.h"
#include "ui/input/key_input.h"
#include "ui/input/letter_case.h"
#include "ui/input/mouse_input.h"
#include "ui/look/help_beep.h"
#include "ui/look/input_colours.h"
#include "ui/look/look_defaults.h"
#include "ui/screen/display_info.h"
#include "ui/screen/screen.h"

namespace {

// The record and the text have to fit in the largest free block together.
constexpr uint32_t kAddReserve = kMenuItemRecordBytes + 1;

// Exact matches only: "--" or a single space still makes an item that can be chosen.
bool IsSeparatorOrBlank(std::string_view text) { return text.empty() || text == "-" || text == "="; }

}  // namespace

void MenuHelpBeep(uint16_t context) {
  (void)context;
  HelpBeep();
}

// Overwrites the list pointers without releasing anything, so a menu that still holds items needs
// Done first.
void AbstractMenu::Init() {
  first_ = last_ = nullptr;
  count_ = active_ = 0;
  margin_ = 2;
  descriptionColumn_ = 0;
  descriptionRow_ = DisplayInfo.Rows();
  positionColumn_ = positionRow_ = 0;
  widest_ = 0;
  allowEsc_ = true;
  colours_ = {LookDefaults.MenuHighlightedHotLetter(), LookDefaults.MenuHighlightedText(), LookDefaults.MenuHotLetter(),
              LookDefaults.MenuText(), LookDefaults.MenuNotSelectable()};
  helpKey_ = kMenuHelpKey;
  help_ = MenuHelpBeep;
  redrawPending_ = true;
}

MenuItem* AbstractMenu::Append(std::string_view text) {
  text = text.substr(0, kMenuTextLength);
  // Items are numbered by a byte: a 256th could not be reached.
  if (count_ == UINT8_MAX) return nullptr;
  // With a reserve of 22, a 5-character text needs a free block of at least 27 bytes.
  if (rt::MaxAvail() < text.size() + kAddReserve) return nullptr;
  uint8_t* record = rt::GetMem(kMenuItemRecordBytes);
  auto* item = new MenuItem;
  item->record = record;
  // The test above is in bytes, the heap gives whole granules: the text may still not fit.
  if (!item->text.Keep(text)) {
    // Nothing has been linked or counted yet, so undoing the two allocations leaves the menu as it
    // was.
    rt::FreeMem(record, kMenuItemRecordBytes);
    delete item;
    return nullptr;
  }
  item->selectable = !IsSeparatorOrBlank(text);
  if (last_ == nullptr)
    first_ = item;
  else
    last_->next = item;
  last_ = item;
  ++count_;
  // From here on active_ is 0 only while the menu is empty, which MoveUp and MoveDown rely on.
  if (count_ == 1) active_ = 1;
  // Marks take no column: if the mark is '~', "~O~pen" counts 4, and AddItem raises that to 5.
  GrowWidest(StripChar(Text(text), MainScreen.HighlightMark()).size());
  return item;
}

void AbstractMenu::GrowWidest(size_t visibleLength) {
  widest_ = static_cast<uint8_t>(std::max<size_t>(widest_, visibleLength));
}

void AbstractMenu::Add(std::string_view text) { Append(text); }

void AbstractMenu::AddItem(std::string_view text, uint16_t code, uint16_t hotKey, std::string_view description,
                           AbstractMenu* subMenu) {
  MenuItem* item = Append(text);
  if (item == nullptr) return;
  item->code = code;
  item->hotKey = hotKey;
  item->description.Keep(description.substr(0, kMenuTextLength));
  item->subMenu = subMenu;
  // The column a sub-menu's mark would take, kept whether there is one or not.
  GrowWidest(StripChar(Text(item->text.View()), MainScreen.HighlightMark()).size() + 1);
}

void AbstractMenu::SetDescriptionAt(uint8_t column, uint8_t row) {
  descriptionColumn_ = column;
  descriptionRow_ = row;
}

void AbstractMenu::SetPosition(uint8_t column, uint8_t row) {
  positionColumn_ = column;
  positionRow_ = row;
}

// Only the number changes: nothing is drawn, and a separator's number is accepted too.
void AbstractMenu::SetActive(uint8_t n) {
  if (n >= 1 && n <= count_) active_ = n;
}

MenuItem* AbstractMenu::ItemNumber(uint8_t n) const {
  if (n < 1 || n > count_) return nullptr;
  MenuItem* item = first_;
  for (uint8_t i = 1; i < n; ++i) item = item->next;
  return item;
}

const MenuItem* AbstractMenu::Item(uint8_t n) const { return ItemNumber(n); }

bool AbstractMenu::Choosable(uint8_t n) const {
  const MenuItem* item = ItemNumber(n);
  return item != nullptr && item->selectable;
}

uint8_t AbstractMenu::FirstChoosable() const {
  // An int, because a byte counter could never pass a count of 255 and the loop would not end.
  for (int n = 1; n <= count_; ++n)
    if (Choosable(static_cast<uint8_t>(n))) return static_cast<uint8_t>(n);
  return 0;
}

void AbstractMenu::WriteDescription(uint8_t n, bool erase) {
  const MenuItem* item = ItemNumber(n);
  if (item == nullptr || item->description.Empty()) return;
  const Text line = erase ? Text(item->description.View().size(), ' ') : Text(item->description.View());
  // The description's place is meant in screen cells, so a writing area in force must not shift
  // it.
  const bool suspended = MainScreen.SuspendWritingArea();
  const uint8_t colour = InputColours.DescriptionColour();
  if (descriptionColumn_ == 0)
    MainScreen.WriteCentred(descriptionRow_, colour, line);
  else
    MainScreen.WriteAt(descriptionColumn_, descriptionRow_, colour, line);
  // Resuming without a suspension would put an area in force that nobody set.
  if (suspended) MainScreen.ResumeWritingArea();
}

AbstractMenu::~AbstractMenu() {
  while (first_ != nullptr) {
    MenuItem* item = first_;
    first_ = item->next;
    delete item;
  }
}

void AbstractMenu::Done() {
  while (first_ != nullptr) {
    MenuItem* item = first_;
    first_ = item->next;
    item->text.Release();
    item->description.Release();
    rt::FreeMem(item->record, kMenuItemRecordBytes);
    delete item;
  }
  // With the list empty again, the destructor or a second Done finds nothing to free.
  last_ = nullptr;
  count_ = active_ = 0;
}

// How keys and clicks move the highlight of a menu and choose an item.

void AbstractMenu::Select(uint8_t n) {
  // While a redraw is pending, n may equal active_; the item is then drawn plain first and
  // highlighted last, so it ends up highlighted. The flag is read here, not cleared.
  if (n == active_ && !redrawPending_) return;
  DrawItem(active_, false, true);
  active_ = n;
  DrawItem(n, true, true);
}

// Up and Down step over the lines that cannot be chosen, wrapping round the ends; with nothing
// else to choose they come back to the active item.
void AbstractMenu::MoveUp() {
  // In an empty menu the search would come back to 0 and could ask DrawItem for an item 0.
  if (active_ == 0) return;
  uint8_t n = active_;
  // With three items, the second a separator, Up from 3 tries 2, skips it and selects 1; Up again
  // wraps to 3.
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
  // An item 3 with code 0 answers 3, with code 500 it answers 500. An empty menu answers 0, which
  // keeps the wait going.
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
    // Off the items the last highlight stays: pressing on 2, dragging over 4 and releasing outside
    // chooses 4.
    if (n != 0) Select(n);
  }
  return Choose();
}

void AbstractMenu::CallHelp() {
  const MenuItem* item = ItemNumber(active_);
  help_(item != nullptr ? item->code : 0);
}

int32_t AbstractMenu::ProcessKey(uint16_t key, uint8_t column, uint8_t row) {
  // 'q' (113) is looked up as 'Q' (81). The cast to a byte keeps letters above 127 positive where
  // char is signed; 142 would otherwise become 65422 and match no hot key.
  const uint16_t wanted =
      LetterCase.IsLower(key) ? static_cast<uint8_t>(LetterCase.Upper(static_cast<char>(key))) : key;
  uint8_t n = 1;
  for (const MenuItem* item = first_; item != nullptr; item = item->next, ++n) {
    // Hot keys are tried before the fixed keys, so an item may take over Enter or the help key; of
    // two items with the same key the earlier wins.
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
    // The close box obeys the same switch as Esc: when leaving is not allowed, both are ignored.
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
