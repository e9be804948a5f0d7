#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/main_sequence.h"
#include "support/bios_keys.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "support/whole_run.h"

namespace {

using support::GlyphPicture;
using support::Lines;
using support::Picture;

std::string Text(const pc::Frame& f) { return Picture(f, 1, 1, f.columns, f.rows); }

// The screens on show in each frame the host was handed, repeats left out.
std::vector<std::string> Scenes(const support::ScriptedHost& host) {
  std::vector<std::string> scenes;
  for (const auto& recorded : host.Frames()) {
    const std::string scene = support::ScreensOn(recorded.frame);
    if (!scene.empty() && (scenes.empty() || scenes.back() != scene)) scenes.push_back(scene);
  }
  return scenes;
}

// Every screen once, each dismissed: About, then Pick 'Em, then Quit confirmed.
const std::vector<std::string> kAllScreens = {
    "title splash",          "title",           "title main-menu",      "title main-menu about", "title main-menu",
    "title main-menu picks", "title main-menu", "title main-menu exit", "environment",           "farewell",
};

constexpr int64_t kStep = 1000;

// A key ends the tune, then every choice by the keyboard; the time of the last step.
int64_t ByKeyboard(support::ScriptedHost& host, int64_t start) {
  return support::ScriptWholeRun(host, "keys-no-move", start, kStep);
}

// The tune ended by a key, the rest by clicks.
int64_t ByMouse(support::ScriptedHost& host, int64_t start) {
  return support::ScriptWholeRun(host, "mouse", start, kStep);
}

using Script = std::function<int64_t(support::ScriptedHost&, int64_t)>;

// The farewell's two lines on an otherwise empty screen, the underline cursor under them.
void ExpectFarewell(const pc::Frame& f, uint8_t cursorStart, uint8_t cursorEnd) {
  const std::string first(support::Mark("farewell").text);
  const std::string second = "Give us a call at The Vexil's Quarn BBS - (555) 014-2290 - 14,400 baud";
  std::vector<std::string> rows = {first + std::string(80 - first.size(), ' '),
                                   second + std::string(80 - second.size(), ' ')};
  rows.resize(static_cast<size_t>(f.rows), std::string(80, ' '));
  EXPECT_EQ(Picture(f, 1, 1, 80, f.rows), Lines(rows));
  EXPECT_EQ(f.Attr(0, 0), 0x0E);
  EXPECT_EQ(f.Attr(0, 1), 0x07);
  EXPECT_EQ(f.cursor.column, 0);
  EXPECT_EQ(f.cursor.row, 3);
  EXPECT_FALSE(f.cursor.hidden);
  EXPECT_EQ(f.cursor.start, cursorStart);
  EXPECT_EQ(f.cursor.end, cursorEnd);
}

TEST(WholeRun, FromStartToFarewellOnEveryKindOfMachine) {
  pc::MachineConfig colour, mono, tall, noMouse;
  mono.adapter = pc::Adapter::Mda;
  tall.rows = 50;
  noMouse.mouse = pc::MouseKind::None;
  const struct {
    const char* name;
    pc::MachineConfig config;
    Script script;
    uint8_t cursorStart, cursorEnd;
  } runs[] = {
      {"keyboard", colour, ByKeyboard, 13, 14}, {"keyboard, no mouse", noMouse, ByKeyboard, 13, 14},
      {"mouse", colour, ByMouse, 13, 14},       {"monochrome", mono, ByKeyboard, 11, 12},
      {"50 rows", tall, ByKeyboard, 5, 6},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.name);
    support::Session s(run.config);
    run.script(s.host, 0);
    const auto result = s.Run(RunNumora);
    EXPECT_EQ(Scenes(s.host), kAllScreens);
    ASSERT_TRUE(result.ended) << s.pc.Now() << support::GlyphPicture(s.pc, 1, 1, 80, 25);
    EXPECT_EQ(result.exitCode, 0);
    ExpectFarewell(s.pc.MakeFrame(), run.cursorStart, run.cursorEnd);
  }
}

// Whether the screen shows the mark where it applies.
bool Shows(pc::Pc& pc, const support::ScreenMark& mark) {
  if (mark.row == 0) return GlyphPicture(pc, 1, 1, 80, 25).find(mark.text) != std::string::npos;
  int glyphs = 0;
  for (const char c : mark.text) glyphs += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return GlyphPicture(pc, mark.column, mark.row, mark.column + glyphs - 1, mark.row) == std::string(mark.text) + "\n";
}

// What the terminal runs wait for, on the clock instead: just before each step's inputs its
// screen is up (and the one it waits out has gone), and every variant ends in the farewell.
TEST(WholeRun, EachVariantOfTheScenarioFindsEveryScreenItWaitsFor) {
  for (const char* variant : {"keys", "mouse", "keys-no-move", "mixed"}) {
    SCOPED_TRACE(variant);
    support::Session s;
    const std::vector<support::Step> steps = support::WholeRun(variant);
    support::ScriptWholeRun(s.host, variant, 0, kStep);
    std::vector<std::string> missed;
    for (size_t i = 0; i + 1 < steps.size(); ++i) {
      s.host.Call(static_cast<int64_t>(i + 1) * kStep - 10, [&, i](pc::Pc& pc) {
        const support::Step& step = steps[i];
        if (!Shows(pc, support::Mark(step.screen)) || (!step.gone.empty() && Shows(pc, support::Mark(step.gone))))
          missed.push_back(step.name);
      });
    }
    const auto result = s.Run(RunNumora);
    EXPECT_EQ(missed, std::vector<std::string>{});
    ASSERT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(Shows(s.pc, support::Mark(steps.back().screen)));
  }
}

// Keys typed before the program starts, during the splash screen's fades, together with the
// Enter that picks "Pick 'Em" and with the one that confirms the exit are all thrown away: the
// run shows the same frames at the same times as one without them.
TEST(WholeRun, KeysTypedBeforeEachFlushPointDoNotLeakThrough) {
  const auto framesOf = [](bool withExtraKeys) {
    support::Session s;
    ByKeyboard(s.host, 0);
    if (withExtraKeys) {
      for (const char* key : {"Enter", "Esc", "x"}) s.pc.PushKey(*support::ParseKey(key));
      s.host.Type(kStep + 100, "ab");        // the fade-out after the tune
      s.host.Key(kStep + 500, "Enter");      // the fade-in
      s.host.Key(4 * kStep + 100, "Enter");  // with the Enter on Pick 'Em
      s.host.Key(7 * kStep, "Enter");        // with the Enter on Exit
      s.host.Key(7 * kStep + 50, "Esc");     // while the prompt goes
    }
    const auto result = s.Run(RunNumora);
    EXPECT_TRUE(result.ended);
    std::vector<std::pair<int64_t, std::string>> frames;
    for (const auto& f : s.host.Frames()) frames.emplace_back(f.at, Text(f.frame));
    return std::pair{frames, Scenes(s.host)};
  };
  const auto plain = framesOf(false);
  const auto typed = framesOf(true);
  EXPECT_EQ(plain.second, kAllScreens);
  EXPECT_EQ(typed.second, kAllScreens);
  EXPECT_TRUE(typed.first == plain.first);
}

TEST(WholeRun, TooLittleHeapForTheSplashWindowEndsWithTheWindowError) {
  pc::MachineConfig config;
  config.heapBytes = 1024;  // the window and its shadow cover 43 x 15 cells
  support::Session s(config);
  ByKeyboard(s.host, 0);
  const auto result = s.Run(RunNumora);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(s.host.Output(), "ZorEDU error: Not enough memory to create window\r\n");
  EXPECT_TRUE(s.host.SpeakerEvents().empty());  // no tune
}

// "Loading..." while the motor runs; keys typed meanwhile do not stop the tune.
TEST(WholeRun, ADisketteMotorRunningAtStartIsWaitedFor) {
  pc::MachineConfig config;
  config.motorRunning = true;
  config.motorStopsAfterMs = 2000;
  support::Session s(config);
  s.host.Type(500, "ab");
  s.host.Key(600, "Enter");
  ByKeyboard(s.host, 2000);
  std::string atLoading;
  s.host.Call(1000, [&](pc::Pc& pc) { atLoading = Picture(pc, 1, 1, 10, 1); });
  const auto result = s.Run(RunNumora);
  ASSERT_TRUE(result.ended);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(atLoading, "Loading...\n");
  EXPECT_EQ(s.host.Output().rfind("Loading...\r\n", 0), 0u);
  EXPECT_EQ(Scenes(s.host), kAllScreens);
  ExpectFarewell(s.pc.MakeFrame(), 13, 14);
}

}  // namespace
