#pragma once
// The figures the built-in song must show, and a check of a note list against them.
#include <string>
#include <vector>

#include "music/song_record.h"

namespace song {

// The longest stretch of notes that occurs twice (the two may overlap).
struct LongestRepeat {
  std::size_t length = 0;
  std::vector<std::pair<std::size_t, std::size_t>> starts;  // 0-based, every pair of that length
};

LongestRepeat FindLongestRepeat(const std::vector<music::SongNote>& notes);

// One line per figure that does not hold; empty when the notes are right.
std::vector<std::string> CheckFigures(const std::vector<music::SongNote>& notes);

// The counts against their targets, to tune the score by.
std::string DescribeFigures(const std::vector<music::SongNote>& notes);

}  // namespace song
