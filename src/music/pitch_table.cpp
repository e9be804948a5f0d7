/*
 * Fills both tables by repeated multiplication; until BuildPitchTables has run their entries are
 * zero, and PlayNote would ask the speaker for 0 Hz whatever the note.
 */
#include "music/pitch_table.h"

std::array<double, 13> SemitoneFactors{};
std::array<double, 9> OctaveFrequencies{};

namespace {
constexpr double kSemitoneRatio = 1.059463094399689;
constexpr double kLowestOctaveHz = 32.703195660026;
}  // namespace

void BuildPitchTables() {
  SemitoneFactors[1] = 1.0;
  SemitoneFactors[2] = kSemitoneRatio;
  for (std::size_t n = 3; n <= 12; ++n) SemitoneFactors[n] = SemitoneFactors[n - 1] * SemitoneFactors[2];

  OctaveFrequencies[0] = kLowestOctaveHz;
  for (std::size_t k = 1; k <= 8; ++k) OctaveFrequencies[k] = OctaveFrequencies[k - 1] * 2.0;
}
