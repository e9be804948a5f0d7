#pragma once
// Message and prompt boxes: a framed window centred on the screen with a few lines of text
// above a row of push buttons, run as a dialog. Create, AddLine, optionally the window's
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

// Text lines above a single OK button; Enter, Esc, "O" or a click on OK dismiss it.
class MessageBox : public BoxBase {
 public:
  void Create(uint8_t frameStyle, const Text& title);
  void Run();

 private:
  Text okLabel_;
  uint16_t okHotkey_ = 0;
};

// Text lines above up to three buttons; answers the code of the one chosen, CodeDone for F10,
// CodeCancel for Esc or the close box. Buttons 1 and 2 start as OK (3) and Cancel (4).
class PromptBox : public BoxBase {
 public:
  static constexpr uint8_t kMaxButtons = 3;

  void Create(uint8_t frameStyle, const Text& title);
  // Button 1 to 3; a label is cut to 25 characters, a hotkey of 0 is none. Setting button 3
  // adds it; other numbers are ignored.
  void SetButton(uint8_t number, const Text& label, uint16_t hotkey, uint8_t code);
  uint8_t Run();

 private:
  struct ButtonRecord {
    Text label;
    uint8_t code = 0;
    uint16_t hotkey = 0;
    uint8_t visibleLength = 0;  // the label without its "~" marks
  };

  std::array<ButtonRecord, kMaxButtons> buttons_;
  uint8_t buttonCount_ = 0;
};
