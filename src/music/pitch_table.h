#pragma once
// The equal-tempered pitch tables, built once so that a note's frequency is one product of two
// entries: no powers are computed while notes follow each other every few milliseconds.
#include <array>

// Index 1..12: the ratio of each note of an octave to the octave's first note (index 0 unused).
extern std::array<double, 13> SemitoneFactors;
// Index 0..8: the frequency in hertz of the first note of each octave.
extern std::array<double, 9> OctaveFrequencies;
// Index 0..10: k tenths.
inline constexpr std::array<double, 11> ArticulationFractions = {0.0, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0};

void BuildPitchTables();
