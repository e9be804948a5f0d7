#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "music/pitch_table.h"

namespace {

TEST(PitchTable, GivesTheEqualTemperedPitchesInWholeHertz) {
  BuildPitchTables();
  struct Row {
    unsigned octave;
    std::array<uint16_t, 5> hertz;  // notes 1, 2, 5, 10, 12
  };
  const Row rows[] = {
      {1, {65, 69, 82, 110, 123}},
      {3, {262, 277, 330, 440, 494}},
      {4, {523, 554, 659, 880, 988}},
      {8, {8372, 8870, 10548, 14080, 15804}},
  };
  const unsigned notes[] = {1, 2, 5, 10, 12};
  for (const Row& row : rows)
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_EQ(NoteHertz(row.octave, notes[i]), row.hertz[i]) << "octave " << row.octave << " note " << notes[i];
}

// The integer table against the rule in floating point: the lowest C doubled per octave, times the
// semitone ratio once per note, rounded halves away from zero.
TEST(PitchTable, EqualsTheRuleInFloatingPointForAll96Notes) {
  BuildPitchTables();
  std::array<double, 13> factor{};
  factor[1] = 1.0;
  for (std::size_t n = 2; n <= 12; ++n) factor[n] = factor[n - 1] * 1.059463094399689;
  double octaveHz = 32.703195660026;
  for (unsigned o = 1; o <= 8; ++o) {
    octaveHz *= 2.0;
    for (unsigned n = 1; n <= 12; ++n)
      EXPECT_EQ(NoteHertz(o, n), std::round(octaveHz * factor[n])) << "octave " << o << " note " << n;
  }
}

}  // namespace
