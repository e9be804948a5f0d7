// The compiled song record, read back as bytes and measured against the figures it must show.
#include "music/built_in_song.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <numeric>
#include <utility>
#include <vector>

namespace {

using music::SongNote;

constexpr std::size_t kGroupNotes = 4;

std::vector<SongNote> Notes() {
  std::vector<SongNote> notes;
  for (std::size_t i = 0; i < music::SongNoteCount(BuiltInSong); ++i) {
    notes.push_back(music::SongNoteAt(BuiltInSong, i));
  }
  return notes;
}

bool IsRest(const SongNote& note) { return note.Note() == music::kRestNote; }

// Duration 12 and articulation 0 are what every note of the song has, so comparing with such a
// note really tests the octave and the pitch.
SongNote Sounding(int octave, int note) {
  return SongNote{static_cast<uint8_t>(octave), music::MakeNoteByte(note, 0), 12};
}

// A rest still carries an octave, and comparing whole notes takes it into account.
SongNote Rest(int octave) { return Sounding(octave, music::kRestNote); }

using Group = std::array<SongNote, kGroupNotes>;

// Copies the notes from group * 4 on, without a bounds check: the caller must keep the group
// number below the note count divided by 4.
Group GroupAt(const std::vector<SongNote>& notes, std::size_t group) {
  Group result;
  std::copy_n(notes.begin() + static_cast<std::ptrdiff_t>(group * kGroupNotes), kGroupNotes, result.begin());
  return result;
}

// Every pair of (0-based) starts whose suffixes share the longest common prefix, with its length:
// a suffix array by prefix doubling, then Kasai's common-prefix lengths of neighbours.
std::pair<std::size_t, std::vector<std::pair<std::size_t, std::size_t>>> LongestRepeat(
    const std::vector<SongNote>& notes) {
  // At least one note is needed, since the first and last entries of the order are read without a
  // check.
  const std::size_t n = notes.size();
  std::vector<std::size_t> order(n), rank(n), next(n);
  std::iota(order.begin(), order.end(), 0);
  for (std::size_t i = 0; i < n; ++i) {
    // Packs the whole note into one number, octave above note byte above duration, so two starting
    // ranks are equal just when the notes are.
    rank[i] = std::size_t{notes[i].octave} << 24 | std::size_t{notes[i].noteByte} << 16 |
              static_cast<uint16_t>(notes[i].duration);
  }
  for (std::size_t width = 1;; width *= 2) {
    // Ranks already order the suffixes by their first `width` notes, so a pair of ranks orders
    // them by twice as many. A second half past the end counts as 0 and real ranks are raised by
    // 1, which sorts a suffix that has run out before a longer one.
    const auto key = [&](std::size_t i) { return std::pair(rank[i], i + width < n ? rank[i + width] + 1 : 0); };
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return key(a) < key(b); });
    next[order[0]] = 0;
    // Equal keys share a rank and a larger key adds 1. The new ranks go to a second array because
    // the keys still read the old ones.
    for (std::size_t i = 1; i < n; ++i) next[order[i]] = next[order[i - 1]] + (key(order[i - 1]) < key(order[i]));
    rank.swap(next);
    // The last suffix has rank n - 1 only when no two ranks are equal. That point is reached
    // because suffixes differ in length.
    if (rank[order[n - 1]] == n - 1) break;
  }
  std::size_t longest = 0;
  std::vector<std::pair<std::size_t, std::size_t>> starts;
  // Dropping the first note of two suffixes that share `common` notes leaves common - 1 shared, so
  // the next comparison starts there instead of from 0.
  for (std::size_t i = 0, common = 0; i<n; ++i, common = common> 0 ? common - 1 : 0) {
    // The first suffix in sorted order has no neighbour before it to compare with.
    if (rank[i] == 0) {
      common = 0;
      continue;
    }
    const std::size_t other = order[rank[i] - 1];
    while (i + common < n && other + common < n && notes[i + common] == notes[other + common]) ++common;
    // A longer match makes the pairs gathered so far worthless; one of equal length is added to
    // them below.
    if (common > longest) {
      longest = common;
      starts.clear();
    }
    if (common == longest) starts.emplace_back(std::min(i, other), std::max(i, other));
  }
  return {longest, starts};
}

TEST(BuiltInSong, HeaderHoldsTheCountAndItsFixedFields) {
  EXPECT_EQ(BuiltInSong.size(), 39396u);
  for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(BuiltInSong[i], 255) << "byte " << i;
  // The count is stored low byte first. With 4 bytes a note, 9840 notes take 39360 of the 39396
  // bytes and leave 36 for the header.
  EXPECT_EQ(BuiltInSong[20] | BuiltInSong[21] << 8, 9840);
  EXPECT_EQ(music::SongNoteCount(BuiltInSong), 9840);
  EXPECT_EQ(BuiltInSong[22] | BuiltInSong[23] << 8, 1);
  for (std::size_t i = 24; i < music::kSongHeaderBytes; ++i) EXPECT_EQ(BuiltInSong[i], 0) << "byte " << i;
  EXPECT_EQ(BuiltInSong.size(), music::SongRecordBytes(music::SongNoteCount(BuiltInSong)));
}

TEST(BuiltInSong, EveryNoteLasts12MsUnarticulatedInOctavesTwoToSeven) {
  for (const SongNote& note : Notes()) {
    ASSERT_EQ(note.duration, 12);
    ASSERT_EQ(note.Articulation(), 0);
    ASSERT_GE(note.Note(), 1);
    ASSERT_LE(note.Note(), music::kRestNote);
    ASSERT_GE(note.octave, 2);
    // Rests stay within octaves 2 to 5; sounding notes go up to 7.
    ASSERT_LE(note.octave, IsRest(note) ? 5 : 7);
  }
}

TEST(BuiltInSong, CountsPerOctaveAndPerNoteMatchTheFigures) {
  std::map<int, int> perOctave, perNote;
  int sounding = 0;
  for (const SongNote& note : Notes()) {
    ++perOctave[note.octave];
    ++perNote[note.Note()];
    sounding += IsRest(note) ? 0 : 1;
  }
  EXPECT_EQ(perOctave, (std::map<int, int>{{2, 489}, {3, 4489}, {4, 2360}, {5, 1868}, {6, 605}, {7, 29}}));
  EXPECT_EQ(perNote, (std::map<int, int>{{1, 1421},
                                         {2, 205},
                                         {3, 465},
                                         {4, 151},
                                         {5, 735},
                                         {6, 1107},
                                         {7, 361},
                                         {8, 948},
                                         {9, 204},
                                         {10, 987},
                                         {11, 326},
                                         {12, 511},
                                         {13, 2419}}));
  // The 9840 notes less the 2419 rests, which are note 13 above.
  EXPECT_EQ(sounding, 7421);
}

TEST(BuiltInSong, TellingRows) {
  struct Row {
    std::size_t number;  // 1-based
    int octave, noteByte, duration;
  };
  // The note number is the note byte's high half: 80 is note 5, 96 note 6, 160 note 10 and 208 the
  // rest, 13.
  const Row rows[] = {{1, 5, 80, 12},   {2, 4, 80, 12},   {3, 4, 80, 12},    {4, 3, 80, 12},
                      {41, 3, 208, 12}, {43, 2, 208, 12}, {9837, 6, 96, 12}, {9839, 5, 160, 12}};
  const auto notes = Notes();
  for (const Row& row : rows) {
    const SongNote& note = notes[row.number - 1];
    EXPECT_EQ((std::array<int, 3>{note.octave, note.noteByte, note.duration}),
              (std::array<int, 3>{row.octave, row.noteByte, row.duration}))
        << "note " << row.number;
  }
}

TEST(BuiltInSong, OpensOnPulsesOfEAndClosesOnItsStabPlayedTwice) {
  const auto notes = Notes();
  const Group eChord = {Sounding(5, 5), Sounding(4, 5), Sounding(4, 5), Sounding(3, 5)};
  const Group openingRest = {Rest(3), Rest(3), Rest(2), Rest(2)};
  for (std::size_t group = 0; group < 10; ++group) EXPECT_EQ(GroupAt(notes, group), eChord) << "group " << group;
  for (std::size_t group = 10; group < 12; ++group) EXPECT_EQ(GroupAt(notes, group), openingRest) << "group " << group;

  // After those: runs of the chord and of silence alternate before the tune moves on.
  std::size_t group = 12, chordRuns = 1, restRuns = 1;
  // Rests of any octave count as silence here, unlike the exact groups compared above.
  const auto silent = [](const Group& g) { return std::all_of(g.begin(), g.end(), IsRest); };
  // Both run counts start at 1 for the runs just checked, and group 11 was silent, hence the
  // starting flag. The loop ends at the first group that is neither chord nor silence, or at group
  // 64.
  for (bool previousSilent = true; group < 64 && (GroupAt(notes, group) == eChord || silent(GroupAt(notes, group)));
       ++group) {
    const bool isSilent = silent(GroupAt(notes, group));
    if (isSilent != previousSilent) ++(isSilent ? restRuns : chordRuns);
    previousSilent = isSilent;
  }
  EXPECT_GE(chordRuns, 2u);
  EXPECT_GE(restRuns, 2u);

  const Group stab = {Sounding(6, 6), Sounding(4, 6), Sounding(5, 10), Sounding(4, 10)};
  const std::size_t groups = notes.size() / kGroupNotes;
  EXPECT_EQ(GroupAt(notes, groups - 1), stab);
  EXPECT_EQ(GroupAt(notes, groups - 2), stab);
  // The group before the two stabs must differ, or the stab would be played three times.
  EXPECT_NE(GroupAt(notes, groups - 3), stab);
}

// Each group is a melody slot and three accompaniment slots; the accompaniment sounds or
// rests as a whole, so the record never slips out of step with its groups.
TEST(BuiltInSong, AccompanimentSoundsOrRestsAsAWhole) {
  const auto notes = Notes();
  ASSERT_EQ(notes.size() % kGroupNotes, 0u);
  for (std::size_t group = 0; group < notes.size() / kGroupNotes; ++group) {
    const Group g = GroupAt(notes, group);
    const auto restingSlots = std::count_if(g.begin() + 1, g.end(), IsRest);
    // With the accompaniment sounding, the melody slot may do either; with it resting, the melody
    // must rest too. One or two resting slots fail.
    ASSERT_TRUE(restingSlots == 0 || (restingSlots == 3 && IsRest(g[0]))) << "group " << group;
  }
}

TEST(BuiltInSong, LongestExactRepeatIsNotes2817To3784HeardAgainFrom3841) {
  const auto notes = Notes();
  // Starts are 0-based here: 2816 up to 3784 is 968 notes, or 242 groups, and the second hearing
  // begins 1024 notes after the first.
  EXPECT_TRUE(std::equal(notes.begin() + 2816, notes.begin() + 3784, notes.begin() + 3840));
  const auto [length, starts] = LongestRepeat(notes);
  EXPECT_EQ(length, 968u);
  EXPECT_EQ(starts, (std::vector<std::pair<std::size_t, std::size_t>>{{2816, 3840}}));
}

}  // namespace
