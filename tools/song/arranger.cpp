/*
 * Walks the plays in order and appends each one's section body, then its chosen ending, to one
 * growing note list. Every event is split into sounding groups followed by silent ones, and each
 * group adds exactly four notes. Chord names are resolved here, since the same section can be
 * played with different tables.
 */
#include "arranger.h"

namespace song {
namespace {

music::SongNote Sounding(Pitch pitch) {
  return music::SongNote{static_cast<uint8_t>(pitch.octave), music::MakeNoteByte(pitch.note, 0), kNoteMilliseconds};
}

music::SongNote Silent(int octave) {
  return music::SongNote{static_cast<uint8_t>(octave), music::MakeNoteByte(music::kRestNote, 0), kNoteMilliseconds};
}

class Arrangement {
 public:
  explicit Arrangement(const Score& score) : score_(score) {}

  std::vector<music::SongNote> Build() {
    for (const Play& play : score_.plays) {
      const Section& section = score_.sections.at(play.section);
      AddEvents(play, section.body);
      if (play.ending != 0) AddEvents(play, section.endings.at(play.ending));
    }
    // Moves the list out, so Build is good for one call on each Arrangement.
    return std::move(notes_);
  }

 private:
  void AddEvents(const Play& play, const std::vector<Event>& events) {
    const ChordTable& table = score_.tables.at(play.table);
    for (const Event& event : events) {
      // A rest has all its groups silent, so it gives 0 here and its empty chord name is never
      // looked up.
      const int soundingGroups = event.groups - event.silentGroups;
      for (int group = 0; group < soundingGroups; ++group) AddSoundingGroup(play, table, event);
      for (int group = 0; group < event.silentGroups; ++group) AddSilentGroup(event.restOctaves);
    }
  }

  void AddSoundingGroup(const Play& play, const ChordTable& table, const Event& event) {
    const auto voicing = table.voicings.find(event.chord);
    if (voicing == table.voicings.end()) {
      throw ScoreError(event.line, "chord '" + event.chord + "' is not in table '" + play.table + "' (played at line " +
                                       std::to_string(play.line) + ")");
    }
    if (event.kind == EventKind::kNote) {
      notes_.push_back(Sounding(event.pitch));
    } else {
      // The melody slot stays in place as a silent note, which keeps the group at four notes.
      notes_.push_back(Silent(event.restOctaves[0]));
    }
    for (const Pitch& pitch : voicing->second) notes_.push_back(Sounding(pitch));
  }

  void AddSilentGroup(const RestOctaves& octaves) {
    for (int octave : octaves) notes_.push_back(Silent(octave));
  }

  const Score& score_;
  std::vector<music::SongNote> notes_;
};

}  // namespace

std::vector<music::SongNote> Arrange(const Score& score) { return Arrangement(score).Build(); }

}  // namespace song
