#include "music/pitch_table.h"

#include <array>

namespace {

// Fixed point in 64-bit integers, in place of floating point: the semitone ratio
// 1.059463094399689 with 31 fraction bits and the lowest C, 32.703195660026 Hz, with 26. Their
// errors stay below 0.0001 Hz at the top, where no pitch lies within 0.001 Hz of a half.
constexpr int kRatioBits = 31;
constexpr int kHertzBits = 26;
constexpr uint64_t kSemitoneRatio = 2275179671;  // round(1.059463094399689 x 2^31)
constexpr uint64_t kLowestC = 2194674310;        // round(32.703195660026 x 2^26)

std::array<std::array<uint16_t, 12>, 8> hertzTable{};

uint64_t RoundedShift(uint64_t value, int bits) { return (value + (uint64_t{1} << (bits - 1))) >> bits; }

}  // namespace

uint16_t NoteHertz(unsigned octave, unsigned note) { return hertzTable[octave - 1][note - 1]; }

void BuildPitchTables() {
  uint64_t factor = uint64_t{1} << kRatioBits;  // of note n to the octave's C
  for (std::size_t n = 0; n < 12; ++n) {
    const uint64_t lowestOctave = RoundedShift(kLowestC * factor, kRatioBits);  // octave 0, 26 fraction bits
    for (std::size_t o = 0; o < 8; ++o)
      hertzTable[o][n] = static_cast<uint16_t>(RoundedShift(lowestOctave << (o + 1), kHertzBits));
    factor = RoundedShift(factor * kSemitoneRatio, kRatioBits);
  }
}
