#pragma once
// Writes into a screen's cells, with the screen's writing area: relative coordinates,
// clipped to the area when one is in force. Without one a run goes on into the next row,
// unless runs are kept to their row (for drawings whose rectangles nothing validates).
#include <cstdint>
#include <string_view>

class CellWriter {
 public:
  CellWriter() = default;
  CellWriter(const CellWriter&) = delete;
  CellWriter& operator=(const CellWriter&) = delete;

  void Bind(uint8_t* buffer, uint8_t lineWidth, uint32_t cellCount);

  virtual void WriteText(uint8_t column, uint8_t row, uint8_t attribute, std::string_view text);
  virtual void WriteTextKeepingAttributes(uint8_t column, uint8_t row, std::string_view text);
  virtual void MoveCursor(uint8_t column, uint8_t row);
  virtual uint8_t CursorColumn() const;
  virtual uint8_t CursorRow() const;
  virtual void SetWritingArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
  virtual void ResetWritingArea();
  virtual void SetAttributeRun(uint8_t column, uint8_t row, int count, uint8_t attribute);
  virtual void CopyFromDisplay(const uint8_t* source, uint8_t* destination, uint32_t cells);
  virtual void CopyToDisplay(const uint8_t* source, uint8_t* destination, uint32_t cells);
  virtual ~CellWriter() = default;

  uint8_t Left() const { return left_; }
  uint8_t Top() const { return top_; }
  uint8_t Right() const { return right_; }
  uint8_t Bottom() const { return bottom_; }
  bool AreaInForce() const { return inForce_; }
  void SetInForce(bool on) { inForce_ = on; }
  bool RunsKeptToTheirRow() const { return rowBound_; }
  void KeepRunsToTheirRow(bool on) { rowBound_ = on; }
  uint8_t* Buffer() const { return buffer_; }
  uint8_t LineWidth() const { return lineWidth_; }

 private:
  // Where a run starts and how many cells of it may be written; false when none.
  bool Place(uint8_t column, uint8_t row, int length, uint32_t& first, int& count) const;
  void Write(uint8_t column, uint8_t row, const uint8_t* attribute, std::string_view text);

  uint8_t lineWidth_ = 80;
  uint8_t* buffer_ = nullptr;
  uint32_t cellCount_ = 0;
  uint8_t left_ = 1, top_ = 1, right_ = 80, bottom_ = 25;
  bool inForce_ = false;
  bool rowBound_ = false;
};
