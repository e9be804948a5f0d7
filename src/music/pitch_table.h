#pragma once
// The equal-tempered pitches in whole hertz, built once so that a note's frequency is one look-up:
// nothing is computed while notes follow each other every few milliseconds.
#include <cstdint>

// octave 1..8, note 1..12 (C to B); note 10 of octave 3 is 440 Hz.
uint16_t NoteHertz(unsigned octave, unsigned note);

void BuildPitchTables();
