#pragma once
// Screens: the display itself (MainScreen) or an off-screen buffer of any size, with
// texts, fills, the writing area and the cursor.
#include <cstdint>
#include <memory>
#include <string_view>

#include "base/text.h"
#include "ui/screen/cell_writer.h"

class Screen {
 public:
  void Init();
  // (0, 0): bound to the display; otherwise an off-screen screen of that size in `attribute`.
  void Create(uint8_t width, uint8_t depth, uint8_t attribute);
  void Done(bool release);

  uint8_t Width() const { return width_; }
  uint8_t Depth() const;
  uint8_t* Buffer() const { return buffer_; }
  bool IsVisible() const { return visible_; }
  CellWriter& Writer() { return *writer_; }
  char HighlightMark() const { return highlightMark_; }

  // Text output; positions relative to the writing area when one is in force.
  void WriteAt(uint8_t column, uint8_t row, uint8_t attribute, std::string_view text);
  void WritePlain(uint8_t column, uint8_t row, std::string_view text);
  void WriteCentred(uint8_t row, uint8_t attribute, std::string_view text);
  void WriteBetween(uint8_t left, uint8_t right, uint8_t row, uint8_t attribute, std::string_view text);
  void WriteRight(uint8_t column, uint8_t row, uint8_t attribute, std::string_view text);
  void WriteVertical(uint8_t column, uint8_t row, uint8_t attribute, std::string_view text);
  void WriteHighlighted(uint8_t column, uint8_t row, uint8_t highlight, uint8_t normal, std::string_view text);

  // Fills.
  void SetAttributes(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t attribute);
  void FillArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t attribute, char character);
  void Clear(uint8_t attribute, char character);

  // Writing area (absolute coordinates).
  void SetWritingArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
  void ResetWritingArea();
  void GetWritingArea(uint8_t& left, uint8_t& top, uint8_t& right, uint8_t& bottom) const;
  bool WritingAreaActive() const;
  bool SuspendWritingArea();
  void ResumeWritingArea();

  // Cursor.
  void MoveCursor(uint8_t column, uint8_t row);
  uint8_t CursorColumn() const;
  uint8_t CursorRow() const;
  void ReadCursor();
  uint8_t CursorStart() const { return cursorStart_; }
  uint8_t CursorEnd() const { return cursorEnd_; }
  void SetCursorShape(uint8_t start, uint8_t end);
  void HideCursor() { SetCursorShape(0, 0); }
  void RestoreCursor();
  uint8_t CellHeight() const;

  // For the copies between the display and memory.
  void AdoptBuffer(uint8_t* buffer, uint8_t width, uint8_t depth);

 private:
  void Write(uint8_t column, uint8_t row, const uint8_t* attribute, std::string_view text);

  uint8_t width_ = 0, depth_ = 0;
  uint8_t* buffer_ = nullptr;
  uint8_t cursorColumn_ = 1, cursorRow_ = 1;
  uint8_t cursorStart_ = 0, cursorEnd_ = 0;
  std::unique_ptr<CellWriter> writer_;
  char highlightMark_ = '~';
  bool displaySized_ = false;
  bool visible_ = false;
};

extern Screen MainScreen;

// Fatal: not enough memory for a screen. Prints its line and ends the program with code 0.
[[noreturn]] void ReportScreenError(int number);
