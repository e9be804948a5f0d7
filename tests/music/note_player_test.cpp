#include <gtest/gtest.h>

#include <vector>

#include "music/note_player.h"
#include "music/pitch_table.h"
#include "music/song_record.h"
#include "support/session.h"

namespace {

using headless::SpeakerEvent;
using music::MakeNoteByte;

// What the speaker sounds for a tone of `hertz`: the timer's channel 2 runs at 1193182 / divisor.
double Timer(uint32_t hertz) { return 1193182.0 / (1193182 / hertz); }

constexpr int kRest = 13;

struct Played {
  std::vector<SpeakerEvent> events;
  int64_t elapsedUs;
};

// One note on a fresh PC.
Played PlayAlone(uint8_t octave, uint8_t noteByte, int16_t duration) {
  support::Session s;
  BuildPitchTables();
  PlayNote(octave, noteByte, duration);
  return {s.host.SpeakerEvents(), s.pc.Now()};
}

TEST(NotePlayer, ArticulationSplitsTheDurationIntoToneAndSilence) {
  struct Case {
    int16_t duration;
    int articulation;
    int64_t soundMs, silentMs;
  };
  const Case cases[] = {
      {12, 0, 12, 0},                   // the built-in song's notes
      {100, 3, 70, 30},  {5, 5, 3, 3},  // 2.5 ms both ways: halves round away from zero
      {45, 3, 32, 14},                  // 31.5 and 13.5 exactly (45 x 0.7 in floating point is below 31.5)
      {100, 10, 0, 100},                // started and stopped at once
      {100, 11, 0, 100},                // above 10 plays as 10
      {100, 15, 0, 100},
  };
  for (const Case& c : cases) {
    const Played p = PlayAlone(3, MakeNoteByte(10, c.articulation), c.duration);
    const std::vector<SpeakerEvent> expected = {{0, Timer(440)}, {c.soundMs * 1000, 0.0}};
    EXPECT_EQ(p.events, expected) << c.duration << "/" << c.articulation;
    EXPECT_EQ(p.elapsedUs, (c.soundMs + c.silentMs) * 1000) << c.duration << "/" << c.articulation;
  }
}

TEST(NotePlayer, OctavesOutsideOneToEightAreClamped) {
  struct Case {
    uint8_t octave;
    int note;
    uint32_t hertz;
  };
  const Case cases[] = {{0, 1, 65}, {1, 1, 65}, {9, 12, 15804}, {255, 10, 14080}, {4, 5, 659}};
  for (const Case& c : cases) {
    const Played p = PlayAlone(c.octave, MakeNoteByte(c.note, 0), 12);
    ASSERT_FALSE(p.events.empty());
    EXPECT_EQ(p.events[0].hertz, Timer(c.hertz)) << int{c.octave} << "/" << c.note;
  }
}

class NoteSequence : public testing::Test {
 protected:
  void SetUp() override { BuildPitchTables(); }
  const std::vector<SpeakerEvent>& Events() const { return s.host.SpeakerEvents(); }
  int64_t NowMs() { return s.pc.Now() / 1000; }
  support::Session s;
};

TEST_F(NoteSequence, DurationZeroLeavesTheToneOnUntilARestStopsIt) {
  PlayNote(4, MakeNoteByte(1, 0), 0);
  EXPECT_EQ(Events(), (std::vector<SpeakerEvent>{{0, Timer(523)}}));
  EXPECT_EQ(NowMs(), 0);

  PlayNote(4, MakeNoteByte(kRest, 0), 40);
  EXPECT_EQ(Events(), (std::vector<SpeakerEvent>{{0, Timer(523)}, {0, 0.0}}));
  EXPECT_EQ(NowMs(), 40);
}

TEST_F(NoteSequence, NoOperationNotesTakeNoTimeAndLeaveTheSpeakerAsItWas) {
  PlayNote(4, MakeNoteByte(1, 0), 0);  // a tone left sounding
  for (int note : {0, 14, 15}) PlayNote(4, MakeNoteByte(note, 0), 500);
  EXPECT_EQ(Events(), (std::vector<SpeakerEvent>{{0, Timer(523)}}));
  EXPECT_EQ(NowMs(), 0);
}

// Negative durations are not in any song: they take no time, a note's tone stays on as for
// duration 0, and a rest only silences the speaker.
TEST_F(NoteSequence, NegativeDurationsTakeNoTime) {
  PlayNote(3, MakeNoteByte(10, 3), -100);
  PlayNote(3, MakeNoteByte(10, 0), -32768);
  EXPECT_EQ(Events(), (std::vector<SpeakerEvent>{{0, Timer(440)}}));
  PlayNote(3, MakeNoteByte(kRest, 0), -1);
  EXPECT_EQ(Events(), (std::vector<SpeakerEvent>{{0, Timer(440)}, {0, 0.0}}));
  EXPECT_EQ(NowMs(), 0);
}

}  // namespace
