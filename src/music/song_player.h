#pragma once
// Plays a song record note by note, and can stop at the end of a note when a key is waiting.
#include <cstdint>

// song: the first byte of a song record (see song_record.h). With stopOnKey set, a key waiting
// after a note ends the song and is read into key; an extended key gives 0 and leaves its second
// byte waiting. When the song plays to its end, key keeps what it held.
void PlaySong(const uint8_t* song, bool stopOnKey, uint8_t& key);
