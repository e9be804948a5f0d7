/*
 * Draws the list's items into a window and runs the loop that waits for a choice. Show sizes and
 * places the window, then draws every line; after that only the lines whose highlight changes are
 * drawn again, through DrawItem. Activate passes each event to the window and then to ProcessKey,
 * until a result other than 0 comes back. Items are written relative to the window, but separators
 * and descriptions in screen coordinates, with the writing area suspended.
 */
#include "ui/menus/framed_menu.h"

#include "base/text.h"
#include "ui/frames/frames.h"
#include "ui/input/key_input.h"
#include "ui/look/look_defaults.h"
#include "ui/menus/menu_layout.h"
#include "ui/screen/display_info.h"
#include "ui/screen/screen.h"
#include "ui/windows/movable_window.h"

namespace {

constexpr uint8_t kBlankBorderStyle = 0;
constexpr char kSingleLeftTee = static_cast<char>(195), kSingleRightTee = static_cast<char>(180);
constexpr char kDoubleLeftTee = static_cast<char>(198), kDoubleRightTee = static_cast<char>(181);

// Style 5's own line character would be a clover; its top line is single, like the tees.
uint8_t SeparatorLineStyle(uint8_t frameStyle) { return frameStyle == 5 ? 1 : frameStyle; }

uint8_t Cell(int value) { return static_cast<uint8_t>(value); }

}  // namespace

void FramedMenu::Init() {
  AbstractMenu::Init();
  frameStyle_ = kHeaderBarStyle;
  shown_ = false;
}

uint8_t FramedMenu::ItemAt(uint8_t column, uint8_t row) {
  int8_t left = 0, top = 0, right = 0, bottom = 0;
  uint8_t style = 0;
  Window()->GetFrame(left, top, right, bottom, style);
  // A separator or a blank line gives 0 like a cell outside, so dragging over it leaves the
  // highlight where it was.
  const int line = MenuLineAt(left, top, right, bottom, style, column, row);
  return line >= 1 && line <= count_ && Choosable(static_cast<uint8_t>(line)) ? static_cast<uint8_t>(line) : 0;
}

void FramedMenu::DrawSeparator(uint8_t n, bool doubleLine) {
  int8_t left = 0, top = 0, right = 0, bottom = 0;
  uint8_t style = 0;
  Window()->GetFrame(left, top, right, bottom, style);
  const uint8_t border = LookDefaults.MenuBorder();
  // Item 1 lies just under the top border: with top 5, item 3 is on screen row 8. This holds for
  // frames one cell wide, and DrawItem calls here for no others than those.
  const uint8_t row = Cell(top + n);
  const bool suspended = MainScreen.SuspendWritingArea();
  MainScreen.WriteAt(Cell(left), row, border, Text(1, doubleLine ? kDoubleLeftTee : kSingleLeftTee));
  HorizontalLine(Cell(left + 1), Cell(right - 1), row, border, SeparatorLineStyle(frameStyle_));
  MainScreen.WriteAt(Cell(right), row, border, Text(1, doubleLine ? kDoubleRightTee : kSingleRightTee));
  if (suspended) MainScreen.ResumeWritingArea();
}

void FramedMenu::DrawItem(uint8_t n, bool highlighted, bool withDescription) {
  const MenuItem* item = ItemNumber(n);
  if (item == nullptr) return;
  const std::string_view text = item->text.View();
  if (text == "-" || text == "=") {
    // Style 0 has no frame to join, and style 6 puts no line under its items.
    if (frameStyle_ != kBlankBorderStyle && frameStyle_ != kHeaderBarStyle) DrawSeparator(n, text == "=");
    return;
  }
  // Separators have already returned, so of the lines that cannot be chosen only blank ones get
  // this far.
  uint8_t hotColour = colours_.notSelectable, textColour = colours_.notSelectable;
  if (item->selectable) {
    hotColour = highlighted ? colours_.highlightedHotLetter : colours_.hotLetter;
    textColour = highlighted ? colours_.highlightedText : colours_.text;
  }
  Text line;
  // A line without the highlight gets a space in the mark's place, which wipes the old mark and
  // keeps the text from shifting.
  if (const char mark = LookDefaults.MenuLeftMark(); mark != 0) line.push_back(highlighted ? mark : ' ');
  line += text;
  if (const char mark = LookDefaults.MenuRightMark(); mark != 0) line.push_back(highlighted ? mark : ' ');
  const auto column = static_cast<uint8_t>(margin_ + 1);
  // Column and row count from the window's inside, so item n is on row n; with margin 2 the line
  // starts at column 3.
  MainScreen.WriteHighlighted(column, n, hotColour, textColour, line);
  // Losing the highlight erases the description, so the old item has to be drawn before the new
  // one.
  if (withDescription) WriteDescription(n, !highlighted);
  if (highlighted) {
    MainScreen.MoveCursor(column, n);
    redrawPending_ = false;
  }
}

void FramedMenu::Show(uint8_t column, uint8_t row) {
  // The active item may be a separator, as when it was added first. With nothing to choose it
  // stays as it is.
  if (!Choosable(active_))
    if (const uint8_t n = FirstChoosable(); n != 0) active_ = n;
  shown_ = true;
  const MenuWindowSize size = MenuSizeFor(widest_, margin_, LookDefaults.MenuLeftMark() != 0,
                                          LookDefaults.MenuRightMark() != 0, count_, frameStyle_);
  const int left = MenuWindowStart(column, size.width, DisplayInfo.Columns());
  const int top = MenuWindowStart(row, size.height, DisplayInfo.Rows());
  MovableWindow& window = *Window();
  window.SetFrame(static_cast<int8_t>(left), static_cast<int8_t>(top), static_cast<int8_t>(left + size.width - 1),
                  static_cast<int8_t>(top + size.height - 1), frameStyle_);
  window.Show();
  MainScreen.Clear(colours_.text, ' ');
  for (int i = 1; i <= count_; ++i) {
    const auto n = static_cast<uint8_t>(i);
    // Only the active item writes its description, as all of them share one place.
    DrawItem(n, n == active_, n == active_);
  }
}

void FramedMenu::ShowAgain() {
  Show(positionColumn_, positionRow_);
  if (DisplayInfo.IsColour()) MainScreen.HideCursor();
}

uint16_t FramedMenu::Activate() {
  // A click on the close box takes the window off the screen; it comes back before anything
  // is drawn into it again.
  if (!shown_ || !Window()->Shown())
    Show(positionColumn_, positionRow_);
  else
    WriteDescription(active_, false);
  // DrawItem leaves the cursor on the highlighted line; without colour it stays visible there.
  if (DisplayInfo.IsColour()) MainScreen.HideCursor();
  int32_t result = 0;
  while (result == 0) {
    KeyInput.GetKey();
    uint16_t code = KeyInput.LastKey();
    uint8_t column = KeyInput.LastColumn(), row = KeyInput.LastRow();
    // The window gets the event before the menu, so it may already be off the screen when
    // ProcessKey answers.
    Window()->FilterEvent(code, column, row);
    result = ProcessKey(code, column, row);
    // With Esc not allowed, closing the window gives 0 here, and the menu has to come back to go
    // on waiting.
    if (result == 0 && !Window()->Shown()) ShowAgain();
  }
  // The caller sees 0 for leaving without a choice; -1 serves only to end the loop.
  if (result < 0) result = 0;
  // The window stays up but the description goes, which is why the next call writes it again.
  WriteDescription(active_, true);
  return static_cast<uint16_t>(result);
}
