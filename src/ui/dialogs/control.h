#pragma once
// What every control of a dialog is: a rectangle in the interior of the dialog's window, an
// optional hotkey, and the operations the dialog's event loop calls on it.
#include <cstdint>

// Drawing states.
enum DrawState : uint8_t {
  StateFocused = 0,  // the current control
  StateNormal = 1,
  StateInactive = 2,  // a control that cannot hold the focus
};

// Result codes; 9 to 17 are the caller's and end the dialog with that code. 6 to 8 are kept
// for the engine and never given to a control.
constexpr uint8_t CodeNone = 0;      // nothing happens
constexpr uint8_t CodeNext = 1;      // the focus moves to the next active control
constexpr uint8_t CodePrevious = 2;  // ... or to the previous one
constexpr uint8_t CodeDone = 3;      // the dialog ends, accepted
constexpr uint8_t CodeCancel = 4;    // the dialog ends, cancelled
constexpr uint8_t CodeRedraw = 5;    // every control is drawn again

// Set by a control that is matched or hit and whose code is CodeCancel, so that the dialog ends
// at once without moving the focus. One dialog runs at a time; false outside a run.
extern bool DialogCancelPending;

// What a hotkey is matched against: a lower-case letter in upper case, any other key as it is.
uint16_t HotkeyOf(uint16_t key);

class Control {
 public:
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control() = default;

  // Positions are interior cells of the dialog's window, (1, 1) its top-left one.
  virtual bool HitTest(uint8_t column, uint8_t row);
  virtual bool CanFocus();
  virtual bool HotkeyMatch(uint16_t key);
  virtual void DrawLabel(DrawState state);
  virtual void Draw(DrawState state);
  // The control gets the focus, or is chosen without it; answers a result code.
  virtual uint8_t Enter(uint16_t key, uint8_t column, uint8_t row);
  // A key or click that no control claimed, given to the current one.
  virtual uint8_t HandleKey(uint16_t key, uint8_t column, uint8_t row);
  // The focus goes; false keeps it.
  virtual bool Leave();

  void SetHotkey(uint16_t key) { hotkey_ = key; }
  uint16_t Hotkey() const { return hotkey_; }
  bool Active() const { return active_; }

 protected:
  Control(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, bool active)
      : left_(left), top_(top), right_(right), bottom_(bottom), active_(active) {}

  bool Contains(uint8_t column, uint8_t row) const {
    return left_ <= column && column <= right_ && top_ <= row && row <= bottom_;
  }

  uint8_t left_, top_, right_, bottom_;
  uint16_t hotkey_ = 0;  // 0: none
  bool active_;
};
