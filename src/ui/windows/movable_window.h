#pragma once
// A framed window that the user can move: with its move key and the arrow keys, or by
// dragging its top line with the mouse, inside its move bounds.
#include <cstdint>

#include "ui/windows/framed_window.h"

class Screen;

class MovableWindow : public FramedWindow {
 public:
  // As FramedWindow::Create; movable, with the look defaults' move key, anywhere on the display.
  void Create();

  // The rectangle the frame must stay inside while it is moved.
  void SetMoveBounds(int8_t left, int8_t top, int8_t right, int8_t bottom) override;
  // Adds the move key (the code stays) and a left click on the top line off the close box,
  // which drags the window and becomes KeyWindowMoved.
  void FilterEvent(uint16_t& code, uint8_t& column, uint8_t& row) override;
  void Destroy(bool release) override;

  // Moves the window until the left button is let go (by mouse) or Enter or Esc (by keys).
  // (column, row) is where the pointer was when a drag began. Too little memory for the move
  // refuses it with the error beep.
  void DragMove(bool byMouse, uint8_t column, uint8_t row);

 private:
  // Paints the background over the shadow's bands, beside and below the frame.
  void TakeShadowOff(Screen& background) const;
  // One step of a move: the window image at the new place, the uncovered cells from the background.
  void MoveFrameBy(int dx, int dy, const uint8_t* image, Screen& background);

  int8_t moveBoundLeft_ = 1, moveBoundTop_ = 1, moveBoundRight_ = 80, moveBoundBottom_ = 25;
  uint16_t moveKey_ = 0;
  bool canMove_ = true;
};
