#pragma once
// Writes the C++ source that defines the song record compiled into the program.
#include <string>
#include <vector>

#include "music/song_record.h"

namespace song {

std::vector<uint8_t> EncodeRecord(const std::vector<music::SongNote>& notes);

// A translation unit defining `const std::array<uint8_t, N> <name>` from the record's bytes.
std::string RecordSource(const std::vector<uint8_t>& record, const std::string& name, const std::string& header);

}  // namespace song
