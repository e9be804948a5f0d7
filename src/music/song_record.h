#pragma once
// A song record as bytes: a 36-byte header (the note count is the word at offset 20),
// then four bytes per note, little-endian. The player and the tests read songs only
// through these functions, so they see exactly what is compiled into the program.
#include <cstddef>
#include <cstdint>
#include <span>

namespace music {

inline constexpr std::size_t kSongHeaderBytes = 36;
inline constexpr std::size_t kSongCountOffset = 20;
inline constexpr std::size_t kSongNoteBytes = 4;

inline constexpr uint8_t kRestNote = 13;

struct SongNote {
  uint8_t octave = 0;
  uint8_t noteByte = 0;  // high nibble: note 1..12, 13 rest, 0/14/15 nothing; low nibble: articulation
  int16_t duration = 0;  // milliseconds

  uint8_t Note() const { return static_cast<uint8_t>(noteByte >> 4); }
  uint8_t Articulation() const { return static_cast<uint8_t>(noteByte & 0x0F); }
  friend bool operator==(const SongNote&, const SongNote&) = default;
};

constexpr uint8_t MakeNoteByte(int note, int articulation) { return static_cast<uint8_t>((note << 4) | articulation); }

constexpr std::size_t SongRecordBytes(std::size_t noteCount) { return kSongHeaderBytes + kSongNoteBytes * noteCount; }

inline uint16_t SongNoteCount(std::span<const uint8_t> record) {
  return static_cast<uint16_t>(record[kSongCountOffset] | record[kSongCountOffset + 1] << 8);
}

// index counts from 0; the caller keeps it below SongNoteCount.
inline SongNote SongNoteAt(std::span<const uint8_t> record, std::size_t index) {
  const uint8_t* entry = record.data() + kSongHeaderBytes + kSongNoteBytes * index;
  return SongNote{entry[0], entry[1], static_cast<int16_t>(entry[2] | entry[3] << 8)};
}

}  // namespace music
