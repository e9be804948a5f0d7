#pragma once
// The splash screen's tune. Its bytes are composed at build time from tools/song/score.txt.
#include <array>
#include <cstdint>

#include "music/song_record.h"

inline constexpr std::size_t kBuiltInSongNotes = 9840;

extern const std::array<uint8_t, music::SongRecordBytes(kBuiltInSongNotes)> BuiltInSong;
