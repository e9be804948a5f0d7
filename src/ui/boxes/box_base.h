#pragma once
// What message and prompt boxes share: a framed window centred on the screen with a few lines
// of text above a row of push buttons, run as a dialog. Create, AddLine, optionally the window's
// setters (GetDialog().Window()), Run once, Destroy.
#include <array>
#include <cstdint>

#include "base/text.h"
#include "ui/boxes/box_lines.h"
#include "ui/dialogs/dialog.h"

class BoxBase {
 public:
  static constexpr uint8_t kMaxControls = 10;

  BoxBase() = default;
  BoxBase(const BoxBase&) = delete;
  BoxBase& operator=(const BoxBase&) = delete;
  virtual ~BoxBase() = default;

  // An empty text adds an empty row. A line that begins with "^" is centred, one that begins
  // with a quotation mark is set right; the mark is not shown.
  void AddLine(const Text& text);
  Dialog& GetDialog() { return dialog_; }
  // Releases the text lines.
  virtual void Destroy();

 protected:
  // The window is made now but not shown; the title becomes its caption.
  void Create(uint8_t frameStyle, const Text& title);
  void SetMinimumWidth(uint8_t width) { minimumWidth_ = width; }
  // Sizes and centres the window; afterwards OuterWidth is the width with the frame.
  void Layout();
  uint8_t OuterWidth() const { return width_; }
  uint8_t LineCount() const { return lines_.Count(); }
  // Up to kMaxControls controls, handed to the dialog in this order; more are left out.
  void AddControl(Control& control);
  // Shows the window with its lines, runs the dialog, and takes the window away 100 ms after.
  uint8_t Present();

 private:
  void WriteLines();

  BoxLines lines_;
  Dialog dialog_;
  uint8_t frameStyle_ = 1;
  uint8_t width_ = 0;
  uint8_t extraRows_ = 1;
  uint8_t minimumWidth_ = 10;
  uint8_t controlCount_ = 0;
  std::array<Control*, kMaxControls> controls_{};
};
