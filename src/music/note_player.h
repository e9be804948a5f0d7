#pragma once
// One note on the speaker: a tone for part of its duration, then silence for the rest.
#include <cstdint>

// octave: 1..8 (0 plays as 1, above 8 as 8). noteByte: high nibble the note (1..12, 13 a rest,
// 0/14/15 nothing at all), low nibble the silent tenths at the end (above 10 as 10).
// duration: milliseconds. A note of duration 0 or less leaves its tone sounding into whatever
// comes next and takes no time; a rest of duration 0 or less only silences the speaker.
void PlayNote(uint8_t octave, uint8_t noteByte, int16_t duration);
