/*
 * Draws a button and turns keys and clicks into its result code. HotkeyMatch and HitTest claim an
 * event and note whether it cancels; unless it does, the dialog goes on to Enter, which answers
 * the code if the event chose the button and CodeNone if only the focus arrived. HandleKey answers
 * for a button that already has the focus.
 */
#include "ui/dialogs/button.h"

#include "ui/input/key_input.h"
#include "ui/look/input_colours.h"
#include "ui/screen/copies.h"
#include "ui/screen/display_info.h"
#include "ui/screen/screen.h"

namespace {

constexpr char kHighlightMark = '~';
constexpr char kUpperHalfBlock = static_cast<char>(223);
constexpr char kLowerHalfBlock = static_cast<char>(220);
// Added to the background under the shadow: black on colour displays, dark grey on monochrome.
constexpr uint8_t kMonochromeShadowForeground = 8;

uint8_t VisibleLength(const Text& label) { return static_cast<uint8_t>(StripChar(label, kHighlightMark).size()); }

}  // namespace

Button::Button(uint8_t column, uint8_t row, const Text& label, uint8_t code)
    : Control(column, row, 0, row, true), label_(label.substr(0, kMaxLabelLength)), code_(code) {
  // Set here because the width is known only once label_ is cut: "  ~O~K  " at column 5 shows six
  // characters and ends at column 10.
  right_ = static_cast<uint8_t>(column + VisibleLength(label_) - 1);
}

bool Button::HitTest(uint8_t column, uint8_t row) {
  if (!Contains(column, row)) return false;
  Chosen();
  return true;
}

bool Button::HotkeyMatch(uint16_t key) {
  // 0 means no hotkey and must not match a key of 0.
  if (hotkey_ == 0 || key != hotkey_) return false;
  Chosen();
  return true;
}

void Button::Draw(DrawState state) {
  const ColourPair colours =
      InputColours.PairFor(InputColours.ButtonColours(), state != StateInactive, state == StateFocused);
  MainScreen.WriteHighlighted(left_, top_, colours.hotkey, colours.text, label_);
  // The cursor rests mid-face: for columns 5 to 10 it goes to 7.
  if (state == StateFocused)
    MainScreen.MoveCursor(static_cast<uint8_t>(left_ + (right_ - left_) / 2),
                          static_cast<uint8_t>(top_ + (bottom_ - top_) / 2));
  DrawShadow();
}

// Black (or dark grey) on whatever background lies under the shadow, so that the button looks
// raised off the window body.
void Button::DrawShadow() {
  // Read before the shadow is written. Only the background bits are kept, so drawing again finds
  // the same background: 0x1F gives 0x10, or 0x18 on monochrome.
  const uint8_t under = ReadAttribute(left_ + 1, top_ + 1);
  const auto colour = static_cast<uint8_t>((under & 0x70) + (DisplayInfo.IsColour() ? 0 : kMonochromeShadowForeground));
  const auto below = static_cast<uint8_t>(top_ + 1);
  // The shadow is shifted one column right: a face on columns 5 to 10 has it on 6 to 11 below, and
  // one more half block at 11 beside the face.
  MainScreen.WriteAt(static_cast<uint8_t>(left_ + 1), below, colour,
                     Text(static_cast<size_t>(right_ - left_ + 1), kUpperHalfBlock));
  MainScreen.WriteAt(static_cast<uint8_t>(right_ + 1), top_, colour, Text(1, kLowerHalfBlock));
}

uint8_t Button::Enter(uint16_t key, uint8_t, uint8_t) {
  Draw(StateFocused);
  if (key == MouseLeft) return code_;
  const uint16_t hotkey = HotkeyOf(key);
  // Arriving by Tab, or with the key 0 that starts a run, only draws the button.
  return hotkey != 0 && hotkey == hotkey_ ? code_ : CodeNone;
}

uint8_t Button::HandleKey(uint16_t key, uint8_t, uint8_t) {
  return key == KeyEnter || key == MouseLeft ? code_ : CodeNone;
}

bool Button::Leave() {
  Draw(StateNormal);
  return true;
}
