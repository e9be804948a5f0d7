#pragma once
// A 192-byte palette buffer in the PC's memory, where the video BIOS reads and writes blocks of
// DAC registers: 64 registers, each red, green, blue, 6 bits a colour.
#include <cstddef>
#include <cstdint>

#include "rt/runtime.h"

inline constexpr std::size_t kPaletteRegisters = 64;
inline constexpr std::size_t kPaletteBytes = kPaletteRegisters * 3;

// The segment of the program's data block, where the buffers lie: asked of DOS at its first use
// and kept for the run (DOS takes it back at the end).
uint16_t ProgramDataSegment();

struct PaletteBuffer {
  // Reads as the data block's segment, which is known only once the program runs.
  struct BlockSegment {
    operator uint16_t() const { return ProgramDataSegment(); }
  };
  BlockSegment segment;
  uint16_t offset = 0;

  uint8_t* Bytes() const { return rt::MemPtr(segment, offset); }
};

inline constexpr PaletteBuffer kSavedPaletteBuffer{{}, 0x0000};
inline constexpr PaletteBuffer kFadeStepBuffer{{}, kPaletteBytes};
