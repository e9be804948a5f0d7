#pragma once
// A 192-byte palette buffer in the PC's memory, where the video BIOS reads and writes blocks of
// DAC registers: 64 registers, each red, green, blue, 6 bits a colour.
#include <cstddef>
#include <cstdint>

#include "rt/runtime.h"

inline constexpr std::size_t kPaletteRegisters = 64;
inline constexpr std::size_t kPaletteBytes = kPaletteRegisters * 3;

struct PaletteBuffer {
  uint16_t segment = 0;
  uint16_t offset = 0;

  uint8_t* Bytes() const { return rt::MemPtr(segment, offset); }
};

// The program's data area: fixed, otherwise unused memory below the display for buffers that
// BIOS services fill or read.
inline constexpr uint16_t kProgramDataSegment = 0x7000;
inline constexpr PaletteBuffer kSavedPaletteBuffer{kProgramDataSegment, 0x0000};
inline constexpr PaletteBuffer kFadeStepBuffer{kProgramDataSegment, kPaletteBytes};
