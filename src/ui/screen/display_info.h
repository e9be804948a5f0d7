#pragma once
// What the layer knows of the display: its size, where its cells are and what kind it is.
#include <cstdint>

enum DisplayType : uint8_t {
  DisplayNone = 0,
  DisplayMono = 1,
  DisplayCGA = 2,
  DisplayMCGAMono = 3,
  DisplayMCGAColour = 4,
  DisplayEGAMono = 5,
  DisplayEGAColour = 6,
  DisplayVGAMono = 7,
  DisplayVGAColour = 8,
};

class TDisplayInfo {
 public:
  void Init();  // detects the display; once at start-up

  uint8_t Columns() const { return columns_; }
  uint8_t Rows() const { return rows_; }
  uint16_t MemorySegment() const { return memory_; }
  uint8_t* Memory() const;  // the first display cell
  DisplayType Type() const { return type_; }
  bool IsColour() const;

 private:
  static DisplayType Detect();

  uint8_t columns_ = 80;
  uint8_t rows_ = 25;
  uint16_t memory_ = 0xB800;
  DisplayType type_ = DisplayNone;
};

extern TDisplayInfo DisplayInfo;
