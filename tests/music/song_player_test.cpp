/*
 * Plays songs built in memory on a simulated PC and checks the speaker events, the elapsed time
 * and the fate of pressed keys. Times in the events and from the PC's clock are in microseconds,
 * while note durations and scheduled key times are in milliseconds. Together the tests pin down
 * when the player looks at the keyboard: after a note has run its full length, and only if asked
 * to stop on a key.
 */
#include <gtest/gtest.h>

#include <vector>

#include "music/pitch_table.h"
#include "music/song_player.h"
#include "music/song_record.h"
#include "rt/console.h"
#include "support/bios_keys.h"
#include "support/session.h"

namespace {

using headless::SpeakerEvent;
using music::MakeNoteByte;
using music::SongNote;

// The inner division is an integer one, as the timer's divisor is whole: 523 Hz gives divisor 2281
// and so about 523.1 Hz. The pitch must not be zero.
double Timer(uint32_t hertz) { return 1193182.0 / (1193182 / hertz); }

// A record laid out as the built-in song is: filler, count, header word, reserved, notes.
std::vector<uint8_t> Record(const std::vector<SongNote>& notes) {
  std::vector<uint8_t> bytes(music::kSongHeaderBytes, 0);
  std::fill_n(bytes.begin(), 20, 0xFF);
  // The count is stored low byte first, so 200 notes become C8 00.
  bytes[20] = static_cast<uint8_t>(notes.size());
  bytes[21] = static_cast<uint8_t>(notes.size() >> 8);
  bytes[22] = 1;
  for (const SongNote& n : notes) {
    // Each note takes four bytes, with the duration low byte first: 300 is stored as 2C 01.
    const auto d = static_cast<uint16_t>(n.duration);
    bytes.insert(bytes.end(), {n.octave, n.noteByte, static_cast<uint8_t>(d), static_cast<uint8_t>(d >> 8)});
  }
  return bytes;
}

// The octave byte is one less than in the usual pitch name: 4 holds C5 at 523 Hz, 3 holds A4 at
// 440 Hz. With articulation 0 the tone fills all 12 ms.
const SongNote kC5{4, MakeNoteByte(1, 0), 12};
const SongNote kRest{4, MakeNoteByte(13, 0), 12};
const SongNote kA4{3, MakeNoteByte(10, 0), 12};

class SongPlayer : public testing::Test {
 protected:
  void SetUp() override {
    BuildPitchTables();
    s.host.SetSettleTime(60'000);
  }
  const std::vector<SpeakerEvent>& Events() const { return s.host.SpeakerEvents(); }
  support::Session s;
};

TEST_F(SongPlayer, PlaysEveryNoteInOrderAndLeavesTheKeyAlone) {
  const auto song = Record({kC5, kRest, {3, MakeNoteByte(10, 5), 300}, kC5});
  uint8_t key = 'z';
  const auto result = s.Run([&] { PlaySong(song.data(), true, key); });
  EXPECT_FALSE(result.stalled);
  // The rest from 12 to 24 ms adds no event, as the speaker is already silent. Articulation 5
  // halves the 300 ms note: tone until 174 ms, silence until 324 ms.
  const std::vector<SpeakerEvent> expected = {{0, Timer(523)}, {12'000, 0.0},         {24'000, Timer(440)},
                                              {174'000, 0.0},  {324'000, Timer(523)}, {336'000, 0.0}};
  EXPECT_EQ(Events(), expected);
  EXPECT_EQ(s.pc.Now(), 336'000);
  EXPECT_EQ(key, 'z');
}

TEST_F(SongPlayer, AnEmptySongReturnsAtOnceEvenWithAKeyWaiting) {
  s.pc.PushKey(*support::ParseKey("a"));
  uint8_t key = 'z';
  PlaySong(Record({}).data(), true, key);
  EXPECT_EQ(key, 'z');
  EXPECT_TRUE(Events().empty());
  EXPECT_EQ(s.pc.Now(), 0);
  // With no notes the keyboard is not read, so the key pushed beforehand is still there.
  EXPECT_TRUE(rt::KeyPressed());
}

TEST_F(SongPlayer, WithoutStopOnKeyTheWholeSongPlaysAndTheKeysStayWaiting) {
  // Both keys arrive during the song, which still runs its four notes of 12 ms.
  s.host.Type(5, "ab");
  uint8_t key = 'z';
  s.Run([&] { PlaySong(Record({kC5, kC5, kA4, kRest}).data(), false, key); });
  EXPECT_EQ(s.pc.Now(), 48'000);
  EXPECT_EQ(key, 'z');
  EXPECT_EQ(rt::ReadKey(), 'a');
  EXPECT_EQ(rt::ReadKey(), 'b');
}

TEST_F(SongPlayer, AKeyStopsTheSongAtTheEndOfTheNotePlaying) {
  // The second note runs from 12 to 24 ms, so the key has to wait until 24 ms and the third note
  // never starts.
  s.host.Key(17, "q");  // during the second note
  uint8_t key = 0;
  s.Run([&] { PlaySong(Record({kC5, kA4, kC5, kA4}).data(), true, key); });
  EXPECT_EQ(key, 'q');
  EXPECT_EQ(s.pc.Now(), 24'000);
  EXPECT_EQ(Events(), (std::vector<SpeakerEvent>{{0, Timer(523)}, {12'000, 0.0}, {12'000, Timer(440)}, {24'000, 0.0}}));
  EXPECT_FALSE(rt::KeyPressed());
}

TEST_F(SongPlayer, AKeyDuringTheLastNoteIsReadAndHandedBack) {
  // The third and last note runs from 24 to 36 ms, so the keyboard must be checked after the final
  // note too.
  s.host.Key(30, "x");
  uint8_t key = 0;
  s.Run([&] { PlaySong(Record({kC5, kRest, kA4}).data(), true, key); });
  EXPECT_EQ(key, 'x');
  EXPECT_EQ(s.pc.Now(), 36'000);
  EXPECT_FALSE(rt::KeyPressed());
}

// The splash screen's loop: an extended key stops the song with 0, and the song, started again,
// stops after its first note with the key's second byte.
TEST_F(SongPlayer, AnExtendedKeyGivesZeroThenItsScanCodeOnTheNextPlay) {
  // F1 arrives inside the first note, and the first play ends at 12 ms with 0. The second byte,
  // 0x3B, is then already waiting but is taken only after one more note, at 24 ms.
  s.host.Key(5, "F1");
  uint8_t key = 0;
  std::vector<uint8_t> keys;
  s.Run([&] {
    const auto song = Record({kC5, kA4, kA4});
    while (key == 0) {
      PlaySong(song.data(), true, key);
      keys.push_back(key);
    }
  });
  EXPECT_EQ(keys, (std::vector<uint8_t>{0, 0x3B}));
  EXPECT_EQ(s.pc.Now(), 24'000);
  EXPECT_EQ(Events(), (std::vector<SpeakerEvent>{{0, Timer(523)}, {12'000, 0.0}, {12'000, Timer(523)}, {24'000, 0.0}}));
}

// Polling the keyboard between notes must not stall the tune: the splash screen plays the
// whole built-in song this way until a key comes.
TEST_F(SongPlayer, ALongSongWithStopOnKeyKeepsItsTimeWhenNoKeyComes) {
  // 200 notes of 12 ms last 2.4 seconds, well before the key at 10 seconds.
  const std::vector<SongNote> notes(200, kC5);
  s.host.Key(10'000, "x");  // long after the song
  uint8_t key = 'z';
  const auto result = s.Run([&] { PlaySong(Record(notes).data(), true, key); });
  EXPECT_FALSE(result.stalled);
  EXPECT_EQ(key, 'z');
  EXPECT_EQ(s.pc.Now(), 200 * 12'000);
  // One tone start and one stop for each of the 200 notes.
  EXPECT_EQ(Events().size(), 400u);
}

}  // namespace
