/*
 * Reads the score text line by line into tables, sections and plays. Parser keeps a pointer to
 * whatever block is open, and that pointer decides whether a line is read as a chord, as music or
 * as a top-level keyword. Within a section, ReadingState carries the chord, gap, rest octaves and
 * meter from token to token, across lines. Names are looked up as they are met, so tables and
 * sections must stand above the lines that use them. Errors in the score's form are thrown as
 * ScoreError with the current line.
 */
#include "score_parser.h"

#include <cctype>
#include <optional>
#include <sstream>

namespace song {
namespace {

// Two groups are eight notes of 12 ms, so a sixteenth lasts 96 ms.
constexpr int kGroupsPerSixteenth = 2;

std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

// A comment runs from a '#' that starts a word; other '#' are sharps.
std::string WithoutComment(const std::string& line) {
  for (std::size_t at = 0; at < line.size(); ++at) {
    // In "C#4/q # slow" the first sign follows a letter and stays, while the second follows a
    // space and cuts the line.
    if (line[at] == '#' && (at == 0 || std::isspace(static_cast<unsigned char>(line[at - 1])))) {
      return line.substr(0, at);
    }
  }
  return line;
}

int ParseNumber(const std::string& word, int line) {
  // Only digits pass, so a sign is refused and the result is never negative.
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos) {
    throw ScoreError(line, "expected a number, found '" + word + "'");
  }
  return std::stoi(word);
}

// s e q h w: sixteenth to whole; a trailing dot adds half.
int ParseDuration(const std::string& text, int line) {
  static const std::map<char, int> kSixteenths = {{'s', 1}, {'e', 2}, {'q', 4}, {'h', 8}, {'w', 16}};
  const auto found = text.empty() ? kSixteenths.end() : kSixteenths.find(text[0]);
  const bool dotted = text.size() == 2 && text[1] == '.';
  if (found == kSixteenths.end() || (text.size() != 1 && !dotted)) {
    throw ScoreError(line, "unknown duration '" + text + "'");
  }
  const int groups = found->second * kGroupsPerSixteenth;
  // Every undotted length is an even number of groups, so the half is exact: "q." gives 8 + 4 = 12
  // and "s." gives 2 + 1 = 3.
  return dotted ? groups + groups / 2 : groups;
}

// Bar length in groups for a meter such as 2/4 or 3/8.
int ParseMeter(const std::string& text, int line) {
  const auto slash = text.find('/');
  if (slash == std::string::npos) throw ScoreError(line, "meter must look like 2/4");
  const int beats = ParseNumber(text.substr(0, slash), line);
  const int unit = ParseNumber(text.substr(slash + 1), line);
  if (unit != 4 && unit != 8) throw ScoreError(line, "meter unit must be 4 or 8");
  // 2/4 gives 2 * 4 * 2 = 16 groups and 3/8 gives 3 * 2 * 2 = 12.
  return beats * (16 / unit) * kGroupsPerSixteenth;
}

// What carries over from one event to the next while a section is read.
struct ReadingState {
  std::string chord;
  int gap = 1;
  // These defaults give the slot octaves that the opening rest in the figures asks for.
  RestOctaves restOctaves{3, 3, 2, 2};
  int barGroups = ParseMeter("2/4", 0);
  int groupsInBar = 0;
};

class Parser {
 public:
  Score Parse(const std::string& text) {
    std::istringstream in(text);
    std::string raw;
    while (std::getline(in, raw)) {
      // Counted before blank and comment lines are skipped, so errors name the line as it stands
      // in the text.
      ++line_;
      const auto words = Words(WithoutComment(raw));
      if (words.empty()) continue;
      // At most one block is open at a time, because new ones start only from ReadTopLine, which
      // is reached when both pointers are null.
      if (table_) {
        ReadTableLine(words);
      } else if (events_) {
        ReadSectionLine(words);
      } else {
        ReadTopLine(words);
      }
    }
    if (table_ || events_) throw ScoreError(line_, "missing 'end'");
    if (score_.plays.empty()) throw ScoreError(line_, "nothing is played");
    // Moves the result out, so a Parser reads one score only.
    return std::move(score_);
  }

 private:
  void ReadTopLine(const std::vector<std::string>& words) {
    const std::string& keyword = words[0];
    if (keyword == "chords") {
      StartTable(words);
    } else if (keyword == "section") {
      StartSection(words);
    } else if (keyword == "play") {
      ReadPlay(words);
    } else {
      throw ScoreError(line_, "unknown keyword '" + keyword + "'");
    }
  }

  // chords NAME [from BASE]
  void StartTable(const std::vector<std::string>& words) {
    if (words.size() != 2 && !(words.size() == 4 && words[2] == "from")) {
      throw ScoreError(line_, "expected 'chords NAME' or 'chords NAME from BASE'");
    }
    if (score_.tables.count(words[1])) throw ScoreError(line_, "chord table '" + words[1] + "' again");
    ChordTable table;
    // Copies the base before the new entry is made. The other way round, "chords X from X" would
    // find its own empty table instead of being refused.
    if (words.size() == 4) table = FindTable(words[3]);
    // Later insertions in a std::map do not move its entries, so this pointer holds until the
    // block ends.
    table_ = &score_.tables[words[1]];
    *table_ = std::move(table);
  }

  // NAME = P P P
  void ReadTableLine(const std::vector<std::string>& words) {
    if (words.size() == 1 && words[0] == "end") {
      table_ = nullptr;
      return;
    }
    if (words.size() != 5 || words[1] != "=") throw ScoreError(line_, "expected 'CHORD = P P P'");
    // Assignment replaces an existing voicing, which lets a table made from a base change single
    // chords and keep the rest.
    table_->voicings[words[0]] =
        Voicing{ParsePitch(words[2], line_), ParsePitch(words[3], line_), ParsePitch(words[4], line_)};
  }

  void StartSection(const std::vector<std::string>& words) {
    if (words.size() != 2) throw ScoreError(line_, "expected 'section NAME'");
    if (score_.sections.count(words[1])) throw ScoreError(line_, "section '" + words[1] + "' again");
    section_ = &score_.sections[words[1]];
    events_ = &section_->body;
    // Nothing carries over between sections: each must name a chord before its first note, and
    // starts again in 2/4 with a gap of 1.
    state_ = ReadingState{};
    bodyState_.reset();
  }

  void ReadSectionLine(const std::vector<std::string>& words) {
    const std::string& keyword = words[0];
    if (keyword == "end" || keyword == "ending") {
      // Runs while the old events are still current, so both the body and every ending have to
      // stop on a bar line.
      FinishEvents();
      if (keyword == "end") {
        events_ = nullptr;
        section_ = nullptr;
        return;
      }
      if (words.size() != 2) throw ScoreError(line_, "expected 'ending N'");
      const int number = ParseNumber(words[1], line_);
      // Zero is refused because a Play uses it to mean no ending.
      if (number == 0 || section_->endings.count(number)) throw ScoreError(line_, "bad ending number");
      // The state at the end of the body is saved at the first ending and restored for each one. A
      // chord or gap set in ending 1 therefore does not leak into ending 2.
      if (!bodyState_) bodyState_ = state_;
      state_ = *bodyState_;
      events_ = &section_->endings[number];
    } else if (keyword == "gap") {
      if (words.size() != 2) throw ScoreError(line_, "expected 'gap N'");
      state_.gap = ParseNumber(words[1], line_);
    } else if (keyword == "rests") {
      if (words.size() != 5) throw ScoreError(line_, "expected 'rests O O O O'");
      for (std::size_t slot = 0; slot < 4; ++slot) {
        state_.restOctaves[slot] = ParseNumber(words[slot + 1], line_);
        if (state_.restOctaves[slot] > 8) throw ScoreError(line_, "octaves run from 0 to 8");
      }
    } else if (keyword == "meter") {
      if (words.size() != 2) throw ScoreError(line_, "expected 'meter N/D'");
      // The bar length is compared only when a bar closes, so a change halfway would measure the
      // earlier notes by the new meter.
      if (state_.groupsInBar != 0) throw ScoreError(line_, "meter changes only between bars");
      state_.barGroups = ParseMeter(words[1], line_);
    } else {
      // Keywords count only as the first word; a line that starts with anything else is music
      // throughout.
      for (const std::string& token : words) ReadMusicToken(token);
    }
  }

  void FinishEvents() {
    if (state_.groupsInBar != 0) throw ScoreError(line_, "the last bar is not closed with '|'");
  }

  void ReadMusicToken(const std::string& token) {
    // An empty "[]" fails the size test below, goes on to ReadEvent and is refused there for
    // having no slash.
    if (token == "|") {
      CloseBar();
    } else if (token.front() == '[' && token.back() == ']' && token.size() > 2) {
      state_.chord = token.substr(1, token.size() - 2);
    } else {
      ReadEvent(token);
    }
  }

  void CloseBar() {
    // A bar line with nothing before it is accepted, so a line of music may both end and begin
    // with one.
    if (state_.groupsInBar == 0) return;
    if (state_.groupsInBar != state_.barGroups) {
      throw ScoreError(line_, "bar holds " + std::to_string(state_.groupsInBar) + " groups, the meter asks " +
                                  std::to_string(state_.barGroups));
    }
    state_.groupsInBar = 0;
  }

  // PITCH/DUR, r/DUR (silence), _/DUR (the chord alone); after the duration, '-' holds the
  // note into the next event and "'" detaches it by one silent group, whatever the gap.
  void ReadEvent(const std::string& token) {
    const auto slash = token.find('/');
    if (slash == std::string::npos) throw ScoreError(line_, "cannot read '" + token + "'");
    const std::string what = token.substr(0, slash);
    std::string duration = token.substr(slash + 1);
    int silentGroups = state_.gap;
    // The mark must come off before ParseDuration, which accepts only a letter and an optional
    // dot. With a gap of 2, "C4/q" ends in 2 silent groups, "C4/q-" in none and "C4/q'" in 1.
    if (!duration.empty() && (duration.back() == '-' || duration.back() == '\'')) {
      silentGroups = duration.back() == '-' ? 0 : 1;
      duration.pop_back();
    }

    Event event;
    event.groups = ParseDuration(duration, line_);
    event.silentGroups = silentGroups;
    event.restOctaves = state_.restOctaves;
    event.line = line_;
    if (what == "r") {
      event.kind = EventKind::kRest;
      // Makes the whole length silent whatever the gap or mark, and so needs no chord.
      event.silentGroups = event.groups;
    } else {
      event.kind = what == "_" ? EventKind::kChordOnly : EventKind::kNote;
      if (event.kind == EventKind::kNote) event.pitch = ParsePitch(what, line_);
      if (state_.chord.empty()) throw ScoreError(line_, "no chord is in force");
      event.chord = state_.chord;
      // At least one group has to sound: "s" is 2 groups, so a gap of 1 passes and a gap of 2 is
      // refused.
      if (event.silentGroups >= event.groups) throw ScoreError(line_, "'" + token + "' is too short for its gap");
    }
    state_.groupsInBar += event.groups;
    events_->push_back(event);
  }

  // play SECTION [ending N] with TABLE
  void ReadPlay(const std::vector<std::string>& words) {
    if (words.size() < 2) throw ScoreError(line_, "expected 'play SECTION ...'");
    Play play;
    play.section = words[1];
    play.line = line_;
    const auto& section = FindSection(play.section);
    // Options are read in pairs, in either order. A last word without a partner is left unread
    // here and refused by the even-count test after the loop.
    for (std::size_t i = 2; i + 1 < words.size(); i += 2) {
      if (words[i] == "ending") {
        play.ending = ParseNumber(words[i + 1], line_);
        if (!section.endings.count(play.ending)) throw ScoreError(line_, "no such ending");
      } else if (words[i] == "with") {
        // Called only for its exception when the table does not exist.
        FindTable(words[i + 1]);
        play.table = words[i + 1];
      } else {
        throw ScoreError(line_, "unknown play option '" + words[i] + "'");
      }
    }
    if (words.size() % 2 != 0) throw ScoreError(line_, "play option without a value");
    if (play.table.empty()) throw ScoreError(line_, "play needs 'with TABLE'");
    // With this, every section, table and ending that a play names exists, so the arranger's at()
    // lookups find them.
    if (play.ending == 0 && !section.endings.empty()) throw ScoreError(line_, "say which ending is played");
    score_.plays.push_back(play);
  }

  const ChordTable& FindTable(const std::string& name) const {
    const auto found = score_.tables.find(name);
    if (found == score_.tables.end()) throw ScoreError(line_, "no chord table '" + name + "'");
    return found->second;
  }

  const Section& FindSection(const std::string& name) const {
    const auto found = score_.sections.find(name);
    if (found == score_.sections.end()) throw ScoreError(line_, "no section '" + name + "'");
    return found->second;
  }

  Score score_;
  int line_ = 0;
  ChordTable* table_ = nullptr;
  Section* section_ = nullptr;
  std::vector<Event>* events_ = nullptr;
  ReadingState state_;
  // Empty until the section's first ending, which is how ReadSectionLine knows that the body has
  // just finished.
  std::optional<ReadingState> bodyState_;
};

}  // namespace

Pitch ParsePitch(const std::string& token, int line) {
  static const std::map<char, int> kNaturals = {{'C', 1}, {'D', 3}, {'E', 5}, {'F', 6}, {'G', 8}, {'A', 10}, {'B', 12}};
  const auto natural = token.empty() ? kNaturals.end() : kNaturals.find(token[0]);
  std::size_t at = 1;
  int alter = 0;
  if (at < token.size() && (token[at] == '#' || token[at] == 'b')) alter = token[at++] == '#' ? 1 : -1;
  // Exactly one digit must remain after the optional sharp or flat, so octaves are written 0 to 9.
  if (natural == kNaturals.end() || at + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[at]))) {
    throw ScoreError(line, "cannot read pitch '" + token + "'");
  }
  // Count in semitones so that B#3 is C4 and Cb4 is B3.
  const int semitone = (token[at] - '0') * 12 + natural->second - 1 + alter;
  // Only Cb0 gets here, at 0 + 1 - 1 - 1 = -1.
  if (semitone < 0) throw ScoreError(line, "pitch '" + token + "' is below octave 0");
  // A4 is 4 * 12 + 10 - 1 = 57, which splits into octave 4 and note 9 + 1 = 10. B#9 comes out as
  // octave 10: the limit of 8 is not applied here but shows up in the figures.
  return Pitch{semitone / 12, semitone % 12 + 1};
}

Score ParseScore(const std::string& text) { return Parser{}.Parse(text); }

}  // namespace song
