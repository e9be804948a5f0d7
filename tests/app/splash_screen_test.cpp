#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "app/splash_screen.h"
#include "app/startup.h"
#include "app/title_screen.h"
#include "music/song_record.h"
#include "rt/console.h"
#include "support/bios_keys.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/screen/screen.h"

namespace {

using support::AttributeLettersAre;
using support::GlyphPicture;
using support::GlyphPictureIs;
using support::Lines;
using support::SameCells;

// A short tune in the built-in song's form, 36 ms a pass: a tone, a rest, another tone.
std::vector<uint8_t> ShortSong() {
  std::vector<uint8_t> record(music::kSongHeaderBytes, 0);
  std::fill_n(record.begin(), 20, 0xFF);
  record[music::kSongCountOffset] = 3;
  record[22] = 1;
  for (const auto& [octave, note] : {std::pair{4, 1}, {4, music::kRestNote}, {3, 10}})
    record.insert(record.end(), {static_cast<uint8_t>(octave), music::MakeNoteByte(note, 0), 12, 0});
  return record;
}

constexpr int64_t kFadesUs = 2 * 25 * 15'000;  // out and back in

const std::map<uint8_t, char> kLegend = {{15, 'W'}, {9, 'b'}, {14, 'Y'},  {7, 'g'},   {11, 'C'},
                                         {3, 'c'},  {8, 's'}, {114, 't'}, {112, 'B'}, {116, 'r'}};

std::string Framed(const std::vector<std::string>& interior) {
  std::string top = "┌", bottom = "└";
  for (int i = 0; i < 39; ++i) top += "─", bottom += "─";
  std::vector<std::string> rows = {top + "┐"};
  for (const std::string& row : interior) rows.push_back("│" + row + "│");
  rows.push_back(bottom + "┘");
  return Lines(rows);
}

const std::string kBlank(39, ' ');

const std::string kWindow = Framed({
    kBlank,
    "              Numora Lite              ",
    " ZiduroDevi's Lottery Number Generator ",
    "       Megabloom Edition - v.1.0       ",
    "   Copyright (c) 1994-1995 ZiduroDevi  ",
    kBlank,
    kBlank,
    kBlank,
    "  ◄ The                                ",
    "  ◄ Vexil's    Home of ZiduroDevi      ",
    "  ◄ Quarn BBS    (555) 014-2290        ",
    kBlank,
});

// Columns 20 to 62, rows 4 to 18: the window and its shadow on the title's background.
const std::string kWindowAttributes = Lines({
    std::string(41, 'W') + "tt",
    "W" + std::string(39, 'b') + "Wss",
    "W" + std::string(14, 'b') + std::string(11, 'Y') + std::string(14, 'b') + "Wss",
    "Wb" + std::string(37, 'W') + "bWss",
    "W" + std::string(7, 'b') + std::string(25, 'g') + std::string(7, 'b') + "Wss",
    "W" + std::string(3, 'b') + std::string(34, 'g') + std::string(2, 'b') + "Wss",
    "W" + std::string(39, 'b') + "Wss",
    "W" + std::string(39, 'b') + "Wss",
    "W" + std::string(39, 'b') + "Wss",
    "WbbCbWWW" + std::string(32, 'b') + "Wss",
    "Wbbcb" + std::string(7, 'W') + "bbbb" + std::string(18, 'g') + std::string(6, 'b') + "Wss",
    "Wbbbb" + std::string(9, 'W') + "bbbb" + std::string(14, 'C') + std::string(8, 'b') + "Wss",
    "W" + std::string(39, 'b') + "Wss",
    std::string(41, 'W') + "ss",
    "tt" + std::string(41, 's'),
});

std::string StatusRow(const std::string& music) {
  return " Numora Lite 1.0  │ZiduroDevi" + std::string(40, ' ') + music + " \n";
}
const std::string kStatusAttributes = "B" + std::string(15, 'r') + std::string(64, 'B') + "\n";

bool Black(const pc::Frame& f) {
  return std::all_of(f.dac.begin(), f.dac.begin() + 192, [](uint8_t v) { return !v; });
}
bool WindowShown(const pc::Frame& f) { return f.Char(19, 3) == 218; }

// The splash screen runs over the title screen, as in the program.
struct SplashRun {
  SplashRun() {
    StartUp();
    TitleScreen();
    title = s.pc.MakeFrame();
    dac = s.pc.Video().Dac();
    s.host.SetSettleTime(1'000);
  }
  headless::RunResult Run() {
    return s.Run([this] { SplashScreen(song.data()); });
  }
  // Onsets of the tune's first note: one for each pass that started.
  long Passes() const {
    const auto& events = s.host.SpeakerEvents();
    return std::count_if(events.begin(), events.end(), [&](const auto& e) { return e.hertz == events[0].hertz; });
  }

  support::Session s;
  std::vector<uint8_t> song = ShortSong();
  pc::Frame title;
  std::array<uint8_t, 256 * 3> dac{};
};

TEST(SplashScreen, ShowsTheWindowAndTheStatusWhileTheTunePlays) {
  SplashRun t;
  pc::Frame shown;
  t.s.host.MouseMove(40, 80, 2);  // the pointer, which the window shows, out of the pictures
  bool writingAreaIsTheInterior = false;
  t.s.host.Call(50, [&](pc::Pc& pc) {
    shown = pc.MakeFrame();
    uint8_t l = 0, top = 0, r = 0, b = 0;
    MainScreen.GetWritingArea(l, top, r, b);
    writingAreaIsTheInterior = MainScreen.WritingAreaActive() && l == 21 && top == 5 && r == 59 && b == 16;
  });
  t.s.host.Key(60, "Enter");
  ASSERT_FALSE(t.Run().stalled);
  EXPECT_TRUE(GlyphPictureIs(shown, 20, 4, 60, 17, kWindow));
  EXPECT_TRUE(AttributeLettersAre(shown, 20, 4, 62, 18, kLegend, kWindowAttributes));
  // The shadow only darkens.
  EXPECT_TRUE(GlyphPictureIs(shown, 61, 5, 62, 17, GlyphPicture(t.title, 61, 5, 62, 17)));
  EXPECT_TRUE(GlyphPictureIs(shown, 22, 18, 62, 18, GlyphPicture(t.title, 22, 18, 62, 18)));
  EXPECT_TRUE(GlyphPictureIs(shown, 1, 25, 80, 25, StatusRow("Music: ON ")));
  EXPECT_TRUE(AttributeLettersAre(shown, 1, 25, 80, 25, kLegend, kStatusAttributes));
  EXPECT_TRUE(writingAreaIsTheInterior);
}

TEST(SplashScreen, LeavesTheTitleScreenWithTheStatusAddedAndTheColoursWhole) {
  SplashRun t;
  t.s.host.Key(60, "Enter");
  ASSERT_FALSE(t.Run().stalled);
  EXPECT_TRUE(SameCells(t.title, t.s.pc.MakeFrame(), 1, 1, 80, 24));
  EXPECT_TRUE(GlyphPictureIs(t.s.pc, 1, 25, 80, 25, StatusRow("Music: ON ")));
  EXPECT_TRUE(AttributeLettersAre(t.s.pc, 1, 25, 80, 25, kLegend, kStatusAttributes));
  EXPECT_EQ(t.s.pc.Video().Dac(), t.dac);
  EXPECT_FALSE(MainScreen.WritingAreaActive());
  EXPECT_TRUE(t.s.pc.MakeFrame().cursor.hidden);
}

// The tune starts over after each pass and stops at the end of the note a key arrives in; an
// extended key stops it, starts it over and stops it again after one note.
TEST(SplashScreen, TheTuneRepeatsUntilAKeyStopsIt) {
  struct Case {
    const char* key;
    int64_t stopsAtUs;
    long passes;
  };
  for (const Case c : {Case{"q", 108'000, 3}, Case{"F1", 120'000, 4}, Case{"Down", 120'000, 4}}) {
    SCOPED_TRACE(c.key);
    SplashRun t;
    t.s.host.Key(100, c.key);  // in the third pass's last note, 96 to 108 ms
    ASSERT_FALSE(t.Run().stalled);
    EXPECT_EQ(t.s.host.SpeakerEvents().back(), (headless::SpeakerEvent{c.stopsAtUs, 0.0}));
    EXPECT_EQ(t.Passes(), c.passes);
    EXPECT_EQ(t.s.pc.Now(), c.stopsAtUs + kFadesUs);
    EXPECT_FALSE(rt::KeyPressed());
  }
}

TEST(SplashScreen, KeysTypedBeforeItStartsDoNotStopTheTune) {
  SplashRun t;
  for (const char* key : {"a", "Enter", "F1", "Esc"}) t.s.pc.PushKey(*support::ParseKey(key));
  const auto result = t.Run();
  EXPECT_TRUE(result.stalled);  // still playing when the test gives up
  EXPECT_GE(t.Passes(), 25);
  EXPECT_TRUE(WindowShown(t.s.pc.MakeFrame()));
}

// The program's own tune, 9840 notes of 12 ms, from its first note again each time it ends.
TEST(SplashScreen, TheBuiltInTuneStartsOverEvery118Seconds) {
  SplashRun t;
  t.s.host.Key(240'005, "Enter");
  ASSERT_FALSE(t.s.Run([] { SplashScreen(); }).stalled);
  const auto& events = t.s.host.SpeakerEvents();
  ASSERT_FALSE(events.empty());
  const double first = events.front().hertz;
  EXPECT_EQ(events.front().at, 0);
  for (const int64_t pass : {118'080'000, 236'160'000})
    EXPECT_NE(std::find(events.begin(), events.end(), headless::SpeakerEvent{pass, first}), events.end()) << pass;
  EXPECT_EQ(t.s.pc.Now(), 240'012'000 + kFadesUs);  // at the end of the note the key came in
}

TEST(SplashScreen, FadesToBlackRemovesTheWindowInTheDarkAndFadesBackIn) {
  SplashRun t;
  t.s.host.Key(100, "q");
  t.s.host.Type(200, "abc");  // during the fade-out, 108 to 483 ms
  t.s.host.Key(600, "F2");    // during the fade-in, 483 to 858 ms
  ASSERT_FALSE(t.Run().stalled);
  const auto& frames = t.s.host.Frames();
  const auto firstGone =
      std::find_if(frames.begin(), frames.end(), [](const auto& f) { return f.at > 0 && !WindowShown(f.frame); });
  ASSERT_NE(firstGone, frames.end());
  ASSERT_NE(firstGone, frames.begin());
  EXPECT_TRUE(Black(std::prev(firstGone)->frame));  // the window was there until the screen was black
  EXPECT_TRUE(Black(firstGone->frame));
  EXPECT_EQ(firstGone->at, 108'000 + kFadesUs / 2);
  for (auto f = firstGone; f != frames.end(); ++f) EXPECT_FALSE(WindowShown(f->frame));
  EXPECT_EQ(frames.back().frame.dac, t.dac);
  EXPECT_EQ(t.s.pc.Now(), 108'000 + kFadesUs);
  EXPECT_FALSE(rt::KeyPressed());  // nothing typed during the fades is left for the menu
  EXPECT_TRUE(t.s.pc.Keyboard().Empty());
}

TEST(SplashScreen, WithTheMusicOffTheStatusSaysSoAndAKeyEndsItInSilence) {
  SplashRun t;
  MusicOn = false;
  pc::Frame shown;
  t.s.host.Call(20, [&](pc::Pc& pc) { shown = pc.MakeFrame(); });
  t.s.host.Key(200, "x");
  ASSERT_FALSE(t.Run().stalled);
  EXPECT_TRUE(GlyphPictureIs(shown, 1, 25, 80, 25, StatusRow("Music: OFF")));
  EXPECT_TRUE(t.s.host.SpeakerEvents().empty());
  EXPECT_EQ(t.s.pc.Now(), 200'000 + kFadesUs);
}

}  // namespace
