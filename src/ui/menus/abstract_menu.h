#pragma once
// What every menu is, drawing and waiting left to its kinds: its items, kept on the PC's heap in
// the order they were added, the highlighted one and how keys and clicks move and choose it, and
// the description line. A menu (framed_menu.h) draws the items in a frame; a window menu
// (menu.h) owns the window.
#include <cstdint>
#include <string_view>

#include "ui/menus/heap_text.h"

class MovableWindow;
class AbstractMenu;

// Texts and descriptions longer than this are cut.
constexpr size_t kMenuTextLength = 80;
// What an item's record weighs in the heap budget: the link, the text and description
// pointers, the hot key, the code, the selectable flag and the sub-menu link.
constexpr uint32_t kMenuItemRecordBytes = 21;
constexpr uint16_t kMenuHelpKey = 315;  // F1

struct MenuItem {
  MenuItem* next = nullptr;
  HeapText text;  // hot letters between '~' marks; none when empty
  HeapText description;
  uint16_t hotKey = 0;      // compared after upper-casing the key, so a letter is given in upper case
  uint16_t code = 0;        // 0: choosing it answers the item's number
  bool selectable = false;  // false for an empty text, "-" and "="
  AbstractMenu* subMenu = nullptr;
  uint8_t* record = nullptr;  // the record's bytes in the heap budget
};

// The item colours, copied from the look defaults when the menu is made.
struct MenuColours {
  uint8_t highlightedHotLetter = 0, highlightedText = 0, hotLetter = 0, text = 0, notSelectable = 0;
};

// The default help: a beep, whatever the item.
void MenuHelpBeep(uint16_t context);

class AbstractMenu {
 public:
  using HelpProcedure = void (*)(uint16_t context);

  AbstractMenu() = default;
  AbstractMenu(const AbstractMenu&) = delete;
  AbstractMenu& operator=(const AbstractMenu&) = delete;
  // Done gives everything back. A run ended from outside (a signal, the terminal closed)
  // unwinds past it: then the items' own memory still goes, their heap blocks with the PC.
  virtual ~AbstractMenu();

  // No items; margin 2, descriptions centred on the bottom row, the menu centred on the
  // screen, Esc allowed, the look defaults' item colours, F1 beeping.
  void Init();

  // Adds are skipped, changing nothing, when the largest free heap block is smaller than the
  // text's length + 22 bytes. Texts are cut to 80 characters.
  void Add(std::string_view text);
  // An item added this way counts one column wider than its text. A description that does not
  // fit in the heap is left out.
  void AddItem(std::string_view text, uint16_t code, uint16_t hotKey, std::string_view description,
               AbstractMenu* subMenu);

  // Column 0 centres the description (or the menu) across the screen; row 0 centres the menu.
  void SetDescriptionAt(uint8_t column, uint8_t row);
  void SetPosition(uint8_t column, uint8_t row);
  // Outside 1..count nothing changes.
  void SetActive(uint8_t n);
  void SetAllowEsc(bool on) { allowEsc_ = on; }

  // The menu's operations, in slot order.
  // What a key does (the pointer's cell comes with a click): the chosen item's code, or its
  // number when the code is 0; -1 to leave without a choice; 0 to go on waiting.
  virtual int32_t ProcessKey(uint16_t key, uint8_t column, uint8_t row);
  // The item at a screen cell when it can be chosen, else 0.
  virtual uint8_t ItemAt(uint8_t column, uint8_t row) = 0;
  virtual void DrawItem(uint8_t n, bool highlighted, bool withDescription) = 0;
  // Waits for a choice: the item's code (or number), or 0 when the menu is left without one.
  virtual uint16_t Activate() = 0;
  virtual void Show(uint8_t column, uint8_t row) = 0;
  // The help procedure, with the highlighted item's code.
  virtual void CallHelp();
  // Releases every item with its texts.
  virtual void Done();
  virtual MovableWindow* Window() = 0;

  uint8_t Count() const { return count_; }
  uint8_t ActiveItem() const { return active_; }
  uint8_t Widest() const { return widest_; }
  uint8_t Margin() const { return margin_; }
  bool AllowEsc() const { return allowEsc_; }
  // nullptr outside 1..count.
  const MenuItem* Item(uint8_t n) const;
  const MenuColours& Colours() const { return colours_; }

 protected:
  MenuItem* ItemNumber(uint8_t n) const;
  bool Choosable(uint8_t n) const;
  uint8_t FirstChoosable() const;

  // Moves the highlight to item n; redraws only when it moves or a redraw is pending.
  void Select(uint8_t n);
  void MoveUp();
  void MoveDown();
  void MoveHome();
  void MoveEnd();
  int32_t Choose() const;
  // Follows the pointer over the items while the left button stays down, then chooses.
  int32_t MouseChoice(uint8_t column, uint8_t row);

  // The description line of item n: written over the screen at its place, or erased with as
  // many spaces.
  void WriteDescription(uint8_t n, bool erase);

  MenuItem* first_ = nullptr;
  MenuItem* last_ = nullptr;
  uint8_t count_ = 0, active_ = 0;
  uint8_t margin_ = 2;
  uint8_t descriptionColumn_ = 0, descriptionRow_ = 25;
  uint8_t positionColumn_ = 0, positionRow_ = 0;
  uint8_t widest_ = 0;
  bool allowEsc_ = true;
  MenuColours colours_;
  uint16_t helpKey_ = kMenuHelpKey;
  HelpProcedure help_ = MenuHelpBeep;
  bool redrawPending_ = true;

 private:
  // The new last item, or nullptr when the heap cannot take it.
  MenuItem* Append(std::string_view text);
  void GrowWidest(size_t visibleLength);
};
