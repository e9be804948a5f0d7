#pragma once
// The score as the composer reads it: chord tables, sections of bars and the order of play.
// Time is counted in groups: one group is four 12 ms notes, a melody note and three
// accompaniment notes, so the speaker's single voice suggests a chord.
#include <array>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace song {

struct Pitch {
  int octave = 0;
  int note = 0;  // 1 (C) .. 12 (B)
};

using Voicing = std::array<Pitch, 3>;    // the accompaniment notes of a group, in playing order
using RestOctaves = std::array<int, 4>;  // octaves that silent slots carry; they are never heard

struct ChordTable {
  std::map<std::string, Voicing> voicings;
};

enum class EventKind {
  kNote,       // melody note over the chord
  kChordOnly,  // the melody pauses, the chord goes on
  kRest,       // everything is silent
};

struct Event {
  EventKind kind = EventKind::kRest;
  Pitch pitch;
  std::string chord;
  int groups = 0;        // whole length
  int silentGroups = 0;  // at the end of the length, to detach it from the next event
  RestOctaves restOctaves{};
  int line = 0;
};

struct Section {
  std::vector<Event> body;
  std::map<int, std::vector<Event>> endings;  // numbered first, second, ... endings
};

struct Play {
  std::string section;
  int ending = 0;  // 0: none
  std::string table;
  int line = 0;
};

struct Score {
  std::map<std::string, ChordTable> tables;
  std::map<std::string, Section> sections;
  std::vector<Play> plays;
};

class ScoreError : public std::runtime_error {
 public:
  ScoreError(int line, const std::string& message)
      : std::runtime_error("score line " + std::to_string(line) + ": " + message) {}
};

}  // namespace song
