#pragma once
// The video BIOS and the adapter behind it: mode, cursor, font height, the DAC and
// the attribute palette, and the display-identification services.
#include <array>
#include <cstdint>

#include "pc/seam/config.h"
#include "rt/regs.h"

namespace pc {

using rt::Regs;

class Memory;

class VideoBios {
 public:
  VideoBios(Memory& memory, const MachineConfig& config);

  // int 10h. Answers false for services this adapter does not have (registers untouched).
  void Call(Regs& r);

  void SetMode(uint8_t mode);
  uint8_t Mode() const { return mode_; }
  int Rows() const { return rows_; }
  int Columns() const { return kTextColumns; }
  uint16_t TextSegment() const { return mode_ == 7 ? 0xB000 : 0xB800; }
  bool IsTextMode() const { return mode_ <= 3 || mode_ == 7; }
  uint8_t CharHeight() const { return charHeight_; }
  bool HasDac() const { return hasDac_; }
  bool Monochrome() const { return mode_ == 7; }

  uint8_t CursorColumn() const;
  uint8_t CursorRow() const;
  void SetCursor(uint8_t column, uint8_t row);
  uint16_t CursorShape() const;  // CH = start, CL = end, as set
  // The lines the adapter draws: an EGA's or VGA's BIOS scales a shape within an 8-line cell to
  // its taller font (0607h shows as 0D0Eh in 16-line cells).
  uint16_t ShownCursorShape() const;

  const std::array<uint8_t, 256 * 3>& Dac() const { return dac_; }
  const std::array<uint8_t, 16>& AttributePalette() const { return palette_; }

 private:
  void LoadPalette();
  void SetBootCursor();
  bool IsVgaClass() const;  // VGA and MCGA: a DAC and the display combination service
  bool IsEgaClass() const;  // EGA and VGA: the EGA information service and more than 25 rows
  void DacBlock(Regs& r);
  void FontInformation(Regs& r) const;
  void EgaInformation(Regs& r) const;
  void DisplayCombination(Regs& r) const;

  Memory& memory_;
  Adapter adapter_;
  uint8_t mode_ = 3;
  int rows_ = 25;
  uint8_t charHeight_ = 16;
  bool hasDac_ = true;
  bool multitasker_ = false;
  uint16_t shadowSegment_ = 0;
  std::array<uint8_t, 256 * 3> dac_{};
  std::array<uint8_t, 16> palette_{};
};

}  // namespace pc
