#pragma once
// Reads the score text. The format is described at the top of score.txt.
#include <string>

#include "score.h"

namespace song {

// Throws ScoreError, naming the line, on anything it cannot read or that does not add up.
Score ParseScore(const std::string& text);

// "C3", "F#4", "Bb2": note letter, optional sharp or flat, octave digit.
Pitch ParsePitch(const std::string& token, int line);

}  // namespace song
