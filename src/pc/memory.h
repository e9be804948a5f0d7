#pragma once
// The 1 MiB real-mode memory image, addressed by segment and offset.
#include <cstdint>
#include <cstring>

#include "pc/zeroed_bytes.h"
#include "rt/bios_data.h"

namespace pc {

class Memory {
 public:
  static constexpr uint32_t kSize = 0x100000;

  Memory() : bytes_(kSize) {}

  static uint32_t Linear(uint16_t segment, uint16_t offset) {
    return ((static_cast<uint32_t>(segment) << 4) + offset) & (kSize - 1);
  }
  uint8_t* At(uint16_t segment, uint16_t offset) { return &bytes_[Map(Linear(segment, offset))]; }
  const uint8_t* At(uint16_t segment, uint16_t offset) const { return &bytes_[Map(Linear(segment, offset))]; }
  uint8_t* AtLinear(uint32_t linear) { return &bytes_[Map(linear & (kSize - 1))]; }

  // Makes `length` bytes from `segment` show the bytes at `target`: a multitasker's shadow
  // video buffer that is mapped onto the display.
  void Alias(uint16_t segment, uint16_t target, uint32_t length) {
    aliasStart_ = Linear(segment, 0);
    aliasTarget_ = Linear(target, 0);
    aliasLength_ = length;
  }

  uint8_t Byte(uint16_t seg, uint16_t off) const { return *At(seg, off); }
  uint16_t Word(uint16_t seg, uint16_t off) const {
    return static_cast<uint16_t>(Byte(seg, off) | (Byte(seg, static_cast<uint16_t>(off + 1)) << 8));
  }
  uint32_t Dword(uint16_t seg, uint16_t off) const {
    return Word(seg, off) | (static_cast<uint32_t>(Word(seg, static_cast<uint16_t>(off + 2))) << 16);
  }
  void SetByte(uint16_t seg, uint16_t off, uint8_t v) { *At(seg, off) = v; }
  void SetWord(uint16_t seg, uint16_t off, uint16_t v) {
    SetByte(seg, off, static_cast<uint8_t>(v));
    SetByte(seg, static_cast<uint16_t>(off + 1), static_cast<uint8_t>(v >> 8));
  }
  void SetDword(uint16_t seg, uint16_t off, uint32_t v) {
    SetWord(seg, off, static_cast<uint16_t>(v));
    SetWord(seg, static_cast<uint16_t>(off + 2), static_cast<uint16_t>(v >> 16));
  }

 private:
  uint32_t Map(uint32_t linear) const {
    return linear - aliasStart_ < aliasLength_ ? aliasTarget_ + (linear - aliasStart_) : linear;
  }

  ZeroedBytes bytes_;
  uint32_t aliasStart_ = 0, aliasTarget_ = 0, aliasLength_ = 0;
};

// The BIOS data area and the mouse vector, as the program sees them too.
namespace bda = rt::bda;
using rt::kMouseVectorOffset;
constexpr uint16_t kColourTextSegment = 0xB800;
constexpr uint16_t kMonoTextSegment = 0xB000;

}  // namespace pc
