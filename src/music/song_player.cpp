#include "music/song_player.h"

#include <span>

#include "music/note_player.h"
#include "music/song_record.h"
#include "rt/console.h"

void PlaySong(const uint8_t* song, bool stopOnKey, uint8_t& key) {
  const uint16_t count = music::SongNoteCount(std::span(song, music::kSongHeaderBytes));
  const std::span record(song, music::SongRecordBytes(count));
  for (std::size_t i = 0; i < count; ++i) {
    const music::SongNote note = music::SongNoteAt(record, i);
    PlayNote(note.octave, note.noteByte, note.duration);
    // Keys are looked at only between notes, so a key never cuts a note short.
    if (stopOnKey && rt::KeyPressed()) {
      key = rt::ReadKey();
      return;
    }
  }
}
