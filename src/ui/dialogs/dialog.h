#pragma once
// A dialog: a list of controls of which one has the focus, the movable window that holds them,
// and the event loop that runs them until a control or key ends it with a result code.
#include <cstdint>

#include "ui/dialogs/control.h"
#include "ui/windows/movable_window.h"

class Dialog {
 public:
  Dialog() = default;
  Dialog(const Dialog&) = delete;
  Dialog& operator=(const Dialog&) = delete;
  // Gives back what a run left behind without touching the screen; Destroy is the way out of a
  // run, this only keeps an interrupted one from leaking.
  virtual ~Dialog();

  // No controls yet; the window is made on the heap with the window defaults.
  void Create();
  // Appends a control, which the dialog refers to but does not own; the first becomes current.
  void Add(Control& control);
  // Through which the owner sets caption, frame and colours.
  MovableWindow& Window() { return *window_; }
  void ShowWindow();
  // Runs the event loop until a result of CodeDone, CodeCancel or 9 to 17, and answers it.
  uint8_t Process();
  void DrawAll();

  // The window acts on the event first; then the pointer cell becomes an interior cell of the
  // window, 0 where it lies left of or above the interior.
  virtual void FilterEvent(uint16_t& key, uint8_t& column, uint8_t& row);
  // Destroys and releases the window, which puts back what it covered, then the control list.
  virtual void Destroy();

 private:
  struct Node;

  uint8_t HandleEvent();
  // The target has been chosen by a hotkey or a click: the focus moves to it when it can hold
  // it, and it answers.
  uint8_t Choose(Node* target, uint16_t key, uint8_t column, uint8_t row);
  // Acts on a control's answer: a focus move, a redraw, or nothing; answers the event's result.
  uint8_t Apply(uint8_t result, uint16_t key, uint8_t column, uint8_t row);
  // The next or previous active control from the current one, wrapping at the ends.
  Node* ActiveNeighbour(bool forward) const;
  void ReleaseNodes();

  Node* first_ = nullptr;
  Node* last_ = nullptr;
  Node* current_ = nullptr;
  MovableWindow* window_ = nullptr;
};
