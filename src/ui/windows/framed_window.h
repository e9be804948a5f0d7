#pragma once
// A framed window: saves the cells it covers, draws its shadow, frame, caption and close box,
// and makes its interior the writing area; hiding it puts back the cells, the writing area,
// the cursor and the mouse pointer it found. Coordinates are absolute, column first.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/text.h"

class FramedWindow {
 public:
  FramedWindow() = default;
  FramedWindow(const FramedWindow&) = delete;
  FramedWindow& operator=(const FramedWindow&) = delete;
  virtual ~FramedWindow() = default;

  // A window made with `new` takes its bytes from the PC's heap budget.
  static void* operator new(size_t size);
  static void operator delete(void* block, size_t size);

  // Frame (10, 5, 70, 20) in style 1, no caption, close box on, the look defaults' colours.
  void Create();

  // Setters store and do not redraw: a change shows at the next Show.
  void SetFrame(int8_t left, int8_t top, int8_t right, int8_t bottom, uint8_t style);
  void GetFrame(int8_t& left, int8_t& top, int8_t& right, int8_t& bottom, uint8_t& style) const;
  int8_t GetLeft() const { return left_; }
  int8_t GetTop() const { return top_; }
  uint8_t GetFrameStyle() const { return frameStyle_; }
  uint8_t GetBodyColour() const { return bodyColour_; }
  void SetCloseBox(bool on) { hasCloseBox_ = on; }
  void SetCaption(std::string_view caption);
  // A 0 leaves that colour as it is.
  void SetColours(uint8_t border, uint8_t body, uint8_t caption, uint8_t closeBox);

  // Shown exactly while it holds the cells it covers.
  bool Shown() const { return savedImage_ != nullptr; }

  // Does nothing for a window that cannot be moved.
  virtual void SetMoveBounds(int8_t left, int8_t top, int8_t right, int8_t bottom);
  // Lets the window act on an event and replace its code: a left click on the close box hides
  // the window and becomes KeyWindowClose.
  virtual void FilterEvent(uint16_t& code, uint8_t& column, uint8_t& row);
  // Too little memory for the covered cells ends the program with the window error.
  virtual void Show();
  // Hides the window when shown (unless told to leave its picture) and releases what it holds;
  // `release` also frees a window made with `new`.
  virtual void Destroy(bool release);

  void Hide();
  // Waits for one key or mouse event and answers it as FilterEvent leaves it.
  void ReadEvent(uint16_t& code, uint8_t& column, uint8_t& row);

 protected:
  bool OnCloseBox(uint8_t column, uint8_t row) const;
  // The frame grown by the shadow and clipped to the screen, into the saved area.
  void ComputeSavedArea();
  uint32_t SavedAreaBytes() const;
  // The interior becomes the writing area; its extent depends on the frame style.
  void SetInteriorAsWritingArea() const;

  int8_t left_ = 10, top_ = 5, right_ = 70, bottom_ = 20;
  int8_t savedLeft_ = 0, savedTop_ = 0, savedRight_ = 0, savedBottom_ = 0;
  bool hasCloseBox_ = true;
  uint8_t* savedImage_ = nullptr;
  int32_t savedImageSize_ = 0;
  Text caption_;
  uint8_t borderColour_ = 0, captionColour_ = 0, bodyColour_ = 0, closeBoxColour_ = 0;
  uint8_t frameStyle_ = 1;
  bool eraseOnDestroy_ = true;
  uint8_t savedCursorColumn_ = 1, savedCursorRow_ = 1;
  uint8_t savedCursorStart_ = 0, savedCursorEnd_ = 0;
  uint8_t savedWritingArea_[4] = {1, 1, 80, 25};  // left, top, right, bottom
  bool savedWritingAreaActive_ = false;
  bool savedMouseVisible_ = true;
  bool clearInterior_ = true;

 private:
  void Draw() const;
};
