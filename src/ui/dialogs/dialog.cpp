/*
 * Runs a dialog's event loop over a doubly linked list of controls, one of which is current.
 * Process draws them, enters the current one and repeats HandleEvent until a result ends the run.
 * Each event is translated to interior cells, then offered to the hotkeys, to the control under a
 * click and finally to the current control. Choose moves the focus and Apply acts on the result
 * codes, each calling the other when a control asks for its neighbour. Create must come before the
 * window is shown or events are handled.
 */
#include "ui/dialogs/dialog.h"

#include <algorithm>

#include "rt/heap.h"
#include "ui/frames/frame_styles.h"
#include "ui/input/key_input.h"
#include "ui/input/mouse_input.h"

// A node of the control list, taken from the PC's heap like every heap record of the layer.
struct Dialog::Node {
  static void* operator new(size_t size) { return rt::GetMem(static_cast<uint32_t>(size)); }
  static void operator delete(void* block, size_t size) {
    rt::FreeMem(static_cast<uint8_t*>(block), static_cast<uint32_t>(size));
  }

  Control* control;
  Node* next;
  Node* previous;
};

namespace {

// Other codes, such as CodeNone and CodeRedraw, keep the loop going.
bool EndsTheRun(uint8_t result) { return result == CodeDone || result == CodeCancel || (result >= 9 && result <= 17); }

// Inactive wins over current, so a current control that is not active is still drawn inactive.
DrawState StateOf(const Control& control, bool current) {
  if (!control.Active()) return StateInactive;
  return current ? StateFocused : StateNormal;
}

}  // namespace

Dialog::~Dialog() {
  delete window_;
  ReleaseNodes();
}

void Dialog::Create() {
  first_ = last_ = current_ = nullptr;
  window_ = new MovableWindow;
  window_->Create();
}

void Dialog::Add(Control& control) {
  // The node only points at the control, which must therefore outlive its use by the dialog.
  Node* node = new Node{&control, nullptr, last_};
  if (last_ != nullptr)
    last_->next = node;
  else
    first_ = current_ = node;
  last_ = node;
}

void Dialog::ShowWindow() { window_->Show(); }

void Dialog::DrawAll() {
  for (Node* node = first_; node != nullptr; node = node->next) {
    const DrawState state = StateOf(*node->control, node == current_);
    node->control->Draw(state);
    node->control->DrawLabel(state);
  }
}

uint8_t Dialog::Process() {
  DialogCancelPending = false;
  DrawAll();
  const bool wasVisible = MouseInput.Visible();
  if (!wasVisible) MouseInput.Show();
  // Add makes the first control current whatever it is, so the focus may have to move to the first
  // one that can hold it. If none can, the current one stays.
  if (current_ != nullptr && !current_->control->CanFocus()) {
    for (Node* node = first_; node != nullptr; node = node->next)
      if (node->control->CanFocus()) {
        current_ = node;
        break;
      }
  }
  if (current_ != nullptr) current_->control->Enter(0, 0, 0);

  uint8_t result = CodeNone;
  do result = HandleEvent();
  while (!EndsTheRun(result));

  // A cancelled dialog leaves its current control as it was drawn.
  if (result != CodeCancel && current_ != nullptr) current_->control->Leave();
  if (!wasVisible) MouseInput.Hide();
  DialogCancelPending = false;
  return result;
}

void Dialog::FilterEvent(uint16_t& key, uint8_t& column, uint8_t& row) {
  window_->FilterEvent(key, column, row);
  const int left = window_->GetLeft(), top = window_->GetTop();
  int interiorColumn = 0, interiorRow = 0;
  // A position left of or above the window stays at 0, which is outside the interior, since its
  // cells count from 1. With the left edge at 10, column 11 is interior column 1 inside a frame,
  // while column 10 is without one. Under a header bar with its top at 5, row 8 is interior row 1.
  if (key <= KeyWindowClose && column >= left && row >= top) {
    switch (window_->GetFrameStyle()) {
      case 0:  // no frame: the interior is the whole window
        interiorColumn = column - (left - 1);
        interiorRow = row - (top - 1);
        break;
      case kHeaderBarStyle:  // the interior starts under the header's three rows
        interiorColumn = column - left;
        interiorRow = row - (top + 2);
        break;
      default:
        interiorColumn = column - left;
        interiorRow = row - top;
        break;
    }
  }
  column = static_cast<uint8_t>(std::max(interiorColumn, 0));
  row = static_cast<uint8_t>(std::max(interiorRow, 0));
}

uint8_t Dialog::HandleEvent() {
  KeyInput.GetKey();
  uint16_t key = KeyInput.LastKey();
  uint8_t column = KeyInput.LastColumn(), row = KeyInput.LastRow();
  FilterEvent(key, column, row);
  if (key == KeyWindowClose) return CodeCancel;

  // Only the match uses the folded key; the control receives the key as it was typed.
  const uint16_t hotkey = HotkeyOf(key);
  Node* target = first_;
  while (target != nullptr && !target->control->HotkeyMatch(hotkey)) target = target->next;
  // Hotkeys go first, so a matching control is chosen before the current one sees the key.
  if (target != nullptr) return Choose(target, key, column, row);

  if (key == MouseLeft || key == MouseLeftDouble) {
    target = first_;
    while (target != nullptr && !target->control->HitTest(column, row)) target = target->next;
    if (target == nullptr) return CodeNone;
    // A click on the current control falls through to HandleKey, which lets a focused button be
    // pressed without leaving and entering it again.
    if (target != current_) return Choose(target, key, column, row);
  }
  if (current_ == nullptr) return CodeNone;
  return Apply(current_->control->HandleKey(key, column, row), key, column, row);
}

uint8_t Dialog::Choose(Node* target, uint16_t key, uint8_t column, uint8_t row) {
  for (;;) {
    // This is tested before Leave, so a control that refuses to give up the focus cannot hold back
    // a cancel.
    if (DialogCancelPending) return CodeCancel;
    if (current_ != nullptr && !current_->control->Leave()) return CodeNone;
    // An inactive control can be entered, by its hotkey for example, but never becomes current.
    if (target->control->Active()) current_ = target;
    const uint8_t result = target->control->Enter(key, column, row);
    // Moves are handled by this loop, so Apply gets only other codes here and the two do not
    // recurse further.
    if (result != CodeNext && result != CodePrevious) return Apply(result, key, column, row);
    target = ActiveNeighbour(result == CodeNext);
    if (target == nullptr) return CodeNone;
  }
}

uint8_t Dialog::Apply(uint8_t result, uint16_t key, uint8_t column, uint8_t row) {
  if (result == CodeNext || result == CodePrevious) {
    Node* target = ActiveNeighbour(result == CodeNext);
    return target != nullptr ? Choose(target, key, column, row) : CodeNone;
  }
  // The code is still returned, but it does not end the run.
  if (result == CodeRedraw) DrawAll();
  return result;
}

Dialog::Node* Dialog::ActiveNeighbour(bool forward) const {
  if (current_ == nullptr) return nullptr;
  Node* node = current_;
  // The search wraps at both ends and tests the current node last: forward from the last of three
  // active controls gives the first, and a sole active control finds itself. Null means that
  // nothing is active or the list is empty.
  do {
    if (forward)
      node = node->next != nullptr ? node->next : first_;
    else
      node = node->previous != nullptr ? node->previous : last_;
    if (node->control->Active()) return node;
  } while (node != current_);
  return nullptr;
}

void Dialog::Destroy() {
  if (window_ != nullptr) window_->Destroy(true);
  // Cleared so that the destructor's delete has nothing left to act on.
  window_ = nullptr;
  ReleaseNodes();
}

void Dialog::ReleaseNodes() {
  while (first_ != nullptr) {
    Node* next = first_->next;
    // Frees the node alone; its control is left untouched.
    delete first_;
    first_ = next;
  }
  last_ = current_ = nullptr;
}
