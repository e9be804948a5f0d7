#pragma once
// Turns the score into the record's note list: every group of the score becomes four notes.
#include <vector>

#include "music/song_record.h"
#include "score.h"

namespace song {

inline constexpr int16_t kNoteMilliseconds = 12;

// Throws ScoreError when a chord is missing from the table a play uses.
std::vector<music::SongNote> Arrange(const Score& score);

}  // namespace song
