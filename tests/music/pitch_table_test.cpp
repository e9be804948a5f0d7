/*
 * Builds the pitch tables and checks that an octave's base frequency times a note's semitone
 * factor, rounded to whole hertz, gives the expected pitch.
 */
#include <gtest/gtest.h>

#include <array>

#include "base/rounding.h"
#include "music/pitch_table.h"

namespace {

TEST(PitchTable, GivesTheEqualTemperedPitchesInWholeHertz) {
  BuildPitchTables();
  struct Row {
    int octave;
    std::array<int64_t, 5> hertz;  // notes 1, 2, 5, 10, 12
  };
  const Row rows[] = {
      {1, {65, 69, 82, 110, 123}},
      {3, {262, 277, 330, 440, 494}},
      {4, {523, 554, 659, 880, 988}},
      {8, {8372, 8870, 10548, 14080, 15804}},
  };
  // Note numbers index the factors directly, from 1 for C: octave 3, note 10 is about 261.63 *
  // 1.6818, or 440.
  const std::size_t notes[] = {1, 2, 5, 10, 12};
  for (const Row& row : rows)
    for (std::size_t i = 0; i < 5; ++i)
      EXPECT_EQ(RoundHalfAway(OctaveFrequencies[static_cast<std::size_t>(row.octave)] * SemitoneFactors[notes[i]]),
                row.hertz[i])
          << "octave " << row.octave << " note " << notes[i];
}

// Each octave starts on C, at the pitch concert tuning (A = 440 Hz) gives it.
TEST(PitchTable, OctavesStartAtTheKnownPitchesOfC) {
  BuildPitchTables();
  // Each octave doubles the one before, so entry 8 is 256 times this one.
  EXPECT_DOUBLE_EQ(OctaveFrequencies[0], 32.703195660026);
  EXPECT_NEAR(OctaveFrequencies[1], 65.406391, 1e-6);
  EXPECT_NEAR(OctaveFrequencies[8], 8372.018089, 1e-6);
  EXPECT_EQ(SemitoneFactors[1], 1.0);
  EXPECT_EQ(SemitoneFactors[2], 1.059463094399689);
}

}  // namespace
