#include "record_source.h"

#include <cstdio>

namespace song {
namespace {

// Header fields that the player does not read, set as the built-in song has them.
constexpr uint8_t kFillerByte = 255;
constexpr std::size_t kFillerBytes = 20;
constexpr uint16_t kHeaderWord = 1;

void PutWord(std::vector<uint8_t>& bytes, uint16_t word) {
  bytes.push_back(static_cast<uint8_t>(word & 0xFF));
  bytes.push_back(static_cast<uint8_t>(word >> 8));
}

}  // namespace

std::vector<uint8_t> EncodeRecord(const std::vector<music::SongNote>& notes) {
  std::vector<uint8_t> bytes(kFillerBytes, kFillerByte);
  PutWord(bytes, static_cast<uint16_t>(notes.size()));
  PutWord(bytes, kHeaderWord);
  bytes.resize(music::kSongHeaderBytes, 0);
  for (const music::SongNote& note : notes) {
    bytes.push_back(note.octave);
    bytes.push_back(note.noteByte);
    PutWord(bytes, static_cast<uint16_t>(note.duration));
  }
  return bytes;
}

std::string RecordSource(const std::vector<uint8_t>& record, const std::string& name, const std::string& header) {
  std::string text = "// Generated from tools/song/score.txt by the song composer. Do not edit.\n";
  text += "#include \"" + header + "\"\n\n";
  text += "const std::array<uint8_t, " + std::to_string(record.size()) + "> " + name + " = {{\n";
  // The header on its own line, then one note group (16 bytes) a line.
  for (std::size_t at = 0; at < record.size(); ++at) {
    const bool lineStart = at == 0 || at == music::kSongHeaderBytes ||
                           (at > music::kSongHeaderBytes && (at - music::kSongHeaderBytes) % 16 == 0);
    if (lineStart && at != 0) text += "\n";
    text += lineStart ? "   " : "";
    text += " " + std::to_string(record[at]) + ",";
  }
  text += "\n}};\n";
  return text;
}

}  // namespace song
