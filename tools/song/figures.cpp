/*
 * Measures a note list and compares it with fixed targets. Count tallies octaves, note values and
 * odd notes in one pass, CheckShape tests the length, the opening, the close and the longest
 * repeat, and both add a line of text for each miss. The repeat is found by sorting all suffixes
 * of the list and comparing neighbours in that order. DescribeFigures prints the same tallies
 * beside their targets without judging them.
 */
#include "figures.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <sstream>

namespace song {
namespace {

using music::SongNote;

constexpr std::size_t kNoteCount = 9840;
constexpr int16_t kDuration = 12;
constexpr std::size_t kRepeatLength = 968;
// The two stretches do not overlap: the first ends before 2816 + 968 = 3784, and the second starts
// at 3840.
constexpr std::pair<std::size_t, std::size_t> kRepeatStarts{2816, 3840};  // 0-based

// Index: octave 0..8 (above 8 is not expected), and note value 0..15.
constexpr std::array<int, 9> kOctaveCounts = {0, 0, 489, 4489, 2360, 1868, 605, 29, 0};
// These counts and the octave counts each add up to kNoteCount, 9840. Changing one target means
// changing another in the same table, or no song can meet them all.
constexpr std::array<int, 16> kNoteCounts = {0,   1421, 205, 465, 151, 735,  1107, 361,
                                             948, 204,  987, 326, 511, 2419, 0,    0};

constexpr SongNote Tone(int octave, int note) {
  return SongNote{static_cast<uint8_t>(octave), music::MakeNoteByte(note, 0), kDuration};
}
constexpr SongNote Rest(int octave) { return Tone(octave, music::kRestNote); }

// Slot order matters, because Repeats compares slot by slot: melody note first, then the three
// accompaniment notes.
constexpr std::array<SongNote, 4> kOpeningChord = {Tone(5, 5), Tone(4, 5), Tone(4, 5), Tone(3, 5)};
constexpr std::array<SongNote, 4> kOpeningRest = {Rest(3), Rest(3), Rest(2), Rest(2)};
constexpr std::array<SongNote, 4> kClosingChord = {Tone(6, 6), Tone(4, 6), Tone(5, 10), Tone(4, 10)};

struct Counts {
  std::array<int, 9> perOctave{};
  std::array<int, 9> restsPerOctave{};
  std::array<int, 16> perNote{};
  int otherOctaves = 0;
  int otherDurations = 0;
  int articulated = 0;
};

Counts Count(const std::vector<SongNote>& notes) {
  Counts counts;
  for (const SongNote& note : notes) {
    if (note.octave < counts.perOctave.size()) {
      ++counts.perOctave[note.octave];
      if (note.Note() == music::kRestNote) ++counts.restsPerOctave[note.octave];
    } else {
      ++counts.otherOctaves;
    }
    ++counts.perNote[note.Note()];
    if (note.duration != kDuration) ++counts.otherDurations;
    if (note.Articulation() != 0) ++counts.articulated;
  }
  return counts;
}

// Do the notes from 0-based `start` on repeat `group` `times` times?
bool Repeats(const std::vector<SongNote>& notes, std::size_t start, const std::array<SongNote, 4>& group, int times) {
  // A list that ends too early counts as no match. What follows the last group is not looked at,
  // so a true result means at least this many times.
  for (int time = 0; time < times; ++time) {
    for (std::size_t slot = 0; slot < group.size(); ++slot) {
      const std::size_t at = start + static_cast<std::size_t>(time) * group.size() + slot;
      if (at >= notes.size() || !(notes[at] == group[slot])) return false;
    }
  }
  return true;
}

void CheckCounts(const Counts& counts, std::vector<std::string>& failures) {
  for (std::size_t octave = 0; octave < kOctaveCounts.size(); ++octave) {
    if (counts.perOctave[octave] != kOctaveCounts[octave]) {
      failures.push_back("octave " + std::to_string(octave) + " is used by " +
                         std::to_string(counts.perOctave[octave]) + " notes, not " +
                         std::to_string(kOctaveCounts[octave]));
    }
  }
  for (std::size_t note = 0; note < kNoteCounts.size(); ++note) {
    if (counts.perNote[note] != kNoteCounts[note]) {
      failures.push_back("note value " + std::to_string(note) + " is used " + std::to_string(counts.perNote[note]) +
                         " times, not " + std::to_string(kNoteCounts[note]));
    }
  }
  if (counts.otherOctaves != 0) failures.push_back("some notes lie above octave 8");
  const auto& rests = counts.restsPerOctave;
  // Rests above octave 8 are missing from this sum, but the line on notes above octave 8 already
  // reports them.
  if (rests[0] + rests[1] + rests[6] + rests[7] + rests[8] != 0) failures.push_back("rests must carry octaves 2 to 5");
  if (counts.otherDurations != 0) failures.push_back("every note must last 12 ms");
  if (counts.articulated != 0) failures.push_back("every note must have articulation 0");
}

void CheckShape(const std::vector<SongNote>& notes, std::vector<std::string>& failures) {
  if (notes.size() != kNoteCount) {
    failures.push_back("the song has " + std::to_string(notes.size()) + " notes, not " + std::to_string(kNoteCount));
    // The closing position below is worked out from kNoteCount, so the other shape checks make
    // sense only at the right length.
    return;
  }
  // Ten groups of four notes fill 0 to 39, so the rests start at 40 and run to 47.
  if (!Repeats(notes, 0, kOpeningChord, 10) || !Repeats(notes, 40, kOpeningRest, 2)) {
    failures.push_back("the song must open with ten groups of the E chord and two groups of rest");
  }
  // The last two groups start at 9840 - 8 = 9832. The group before them, at 9828, must differ,
  // which turns "at least twice" into "exactly twice".
  const std::size_t closing = kNoteCount - 8;
  if (!Repeats(notes, closing, kClosingChord, 2) || Repeats(notes, closing - 4, kClosingChord, 1)) {
    failures.push_back("the song must close with its last chord played exactly twice");
  }
  const LongestRepeat repeat = FindLongestRepeat(notes);
  if (repeat.length != kRepeatLength || repeat.starts.size() != 1 || repeat.starts[0] != kRepeatStarts) {
    std::string where;
    for (const auto& [first, second] : repeat.starts) {
      where += " " + std::to_string(first + 1) + "/" + std::to_string(second + 1);
    }
    failures.push_back("the longest exact repeat is " + std::to_string(repeat.length) + " notes, at" + where +
                       "; it must be 968 notes, once: notes 2817 and 3841");
  }
}

// Suffix array by prefix doubling, then Kasai's longest-common-prefix array.
std::vector<std::size_t> SuffixArray(const std::vector<uint32_t>& keys) {
  // Needs at least one key, as the first and last places of the order are read; FindLongestRepeat
  // returns early for fewer than two notes.
  const std::size_t n = keys.size();
  std::vector<std::size_t> order(n), rank(n), next(n);
  std::iota(order.begin(), order.end(), 0);
  // The raw keys serve as first ranks: only their order and equality matter, not that they are
  // dense.
  for (std::size_t i = 0; i < n; ++i) rank[i] = keys[i];
  for (std::size_t width = 1;; width *= 2) {
    const auto key = [&](std::size_t i) {
      // Sorts by the first half's rank, then the second half's. The + 1 leaves 0 for a suffix that
      // ends before its second half, so it comes first: for keys 5 5, suffix 1 has (5, 0) and
      // suffix 0 has (5, 6).
      return std::pair<std::size_t, std::size_t>(rank[i], i + width < n ? rank[i + width] + 1 : 0);
    };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    next[order[0]] = 0;
    // Equal keys share a rank and a larger key gets the next one. The results go into a second
    // array because key still reads the old ranks.
    for (std::size_t i = 1; i < n; ++i) next[order[i]] = next[order[i - 1]] + (key(order[i - 1]) < key(order[i]));
    rank.swap(next);
    // A top rank of n - 1 means all ranks differ, so longer prefixes cannot change the order.
    if (rank[order[n - 1]] == n - 1 || width >= n) break;
  }
  return order;
}

}  // namespace

LongestRepeat FindLongestRepeat(const std::vector<SongNote>& notes) {
  LongestRepeat result;
  const std::size_t n = notes.size();
  if (n < 2) return result;
  std::vector<uint32_t> keys(n);
  for (std::size_t i = 0; i < n; ++i) {
    // Packs a note into one number, so that equal keys mean equal octave, note byte and duration.
    // The 16-bit cast keeps a negative duration from spilling into the upper bits.
    keys[i] = static_cast<uint32_t>(notes[i].octave) << 24 | static_cast<uint32_t>(notes[i].noteByte) << 16 |
              static_cast<uint16_t>(notes[i].duration);
  }
  const std::vector<std::size_t> order = SuffixArray(keys);
  std::vector<std::size_t> rank(n);
  for (std::size_t i = 0; i < n; ++i) rank[order[i]] = i;
  std::size_t common = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // The first suffix in sorted order has no neighbour before it, so there is no match length to
    // carry on.
    if (rank[i] == 0) {
      common = 0;
      continue;
    }
    // Suffixes that share the longest prefix stand next to each other when sorted, so comparing
    // each with the one before it is enough. Three equal notes give length 2 at the pair 0 and 1,
    // an overlapping repeat.
    const std::size_t other = order[rank[i] - 1];
    while (i + common < n && other + common < n && keys[i + common] == keys[other + common]) ++common;
    if (common > result.length) {
      result.length = common;
      result.starts.clear();
    }
    if (common == result.length && common > 0) result.starts.emplace_back(std::min(i, other), std::max(i, other));
    // Dropping the first note of both stretches leaves a match at least one shorter for the suffix
    // at i + 1. Starting from there avoids comparing the same notes again.
    if (common > 0) --common;
  }
  std::sort(result.starts.begin(), result.starts.end());
  return result;
}

// Both checks run even after a wrong length, so the tallies are still reported.
std::vector<std::string> CheckFigures(const std::vector<SongNote>& notes) {
  std::vector<std::string> failures;
  CheckShape(notes, failures);
  CheckCounts(Count(notes), failures);
  return failures;
}

std::string DescribeFigures(const std::vector<SongNote>& notes) {
  const Counts counts = Count(notes);
  std::ostringstream out;
  out << "notes " << notes.size() << " (want " << kNoteCount << ")\n";
  for (std::size_t octave = 0; octave < kOctaveCounts.size(); ++octave) {
    const int have = counts.perOctave[octave];
    // A positive difference means the score has too many of them: 500 against 489 shows as off by
    // 11.
    out << "octave " << octave << ": " << have << " (rests " << counts.restsPerOctave[octave] << ", want "
        << kOctaveCounts[octave] << ", off by " << have - kOctaveCounts[octave] << ")\n";
  }
  // Indexed by note value, with 1 for C to 12 for B as ParsePitch numbers them.
  static const char* const kNames[16] = {"-", "C",  "C#", "D",  "D#", "E",    "F", "F#",
                                         "G", "G#", "A",  "A#", "B",  "rest", "-", "-"};
  for (std::size_t note = 0; note < kNoteCounts.size(); ++note) {
    const int have = counts.perNote[note];
    out << "note " << note << " " << kNames[note] << ": " << have << " (want " << kNoteCounts[note] << ", off by "
        << have - kNoteCounts[note] << ")\n";
  }
  const LongestRepeat repeat = FindLongestRepeat(notes);
  out << "longest repeat " << repeat.length << " at";
  for (const auto& [first, second] : repeat.starts) out << " " << first + 1 << "/" << second + 1;
  out << "\n";
  return out.str();
}

}  // namespace song
