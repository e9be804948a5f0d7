/*
 * Checks the program's start and end on a simulated PC: the keyboard flush, the farewell text, the
 * random seed and Ctrl-Break. Each case builds its own session, so buffer, clock and screen start
 * afresh, while MainScreen and Random are globals shared by all of them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/farewell.h"
#include "app/flush_keyboard.h"
#include "app/main_sequence.h"
#include "app/startup.h"
#include "base/random.h"
#include "rt/console.h"
#include "support/bios_keys.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/screen/screen.h"

namespace {

using support::AttributesAre;
using support::Lines;
using support::PictureIs;

TEST(FlushKeyboard, EmptiesTheBufferWithoutWaiting) {
  for (int keys : {0, 1, 10}) {
    support::Session s;
    // Ten keys alternate q and F1, so plain and extended keys are both waiting in the buffer.
    for (int i = 0; i < keys; ++i) s.pc.PushKey(*support::ParseKey(i % 2 ? "F1" : "q"));
    FlushKeyboard();
    EXPECT_TRUE(s.pc.Keyboard().Empty()) << keys;
    // The virtual clock still at 0 shows that the flush did not wait for a key.
    EXPECT_EQ(s.pc.Now(), 0) << keys;
    EXPECT_FALSE(rt::KeyPressed()) << keys;  // no half of an extended key is left
  }
}

TEST(Farewell, LeavesTheTwoLinesAndTheUnderlineCursor) {
  support::Session s;
  StartUp();
  // Filling the screen with x on another colour makes any cell the farewell fails to clear show up
  // below.
  MainScreen.Clear(0x1F, 'x');
  MainScreen.HideCursor();
  Farewell();
  MainScreen.RestoreCursor();
  const pc::Frame f = s.pc.MakeFrame();
  const std::string first = "Hey, thanks for using Numora Lite, Megabloom Edition v1.0.";
  const std::string second = "Give us a call at The Vexil's Quarn BBS - (555) 014-2290 - 14,400 baud";
  EXPECT_TRUE(PictureIs(f, 1, 1, 80, 2,
                        first + std::string(80 - first.size(), ' ') + "\n" + second + std::string(10, ' ') + "\n"));
  EXPECT_TRUE(AttributesAre(f, 1, 1, 1, 2, "0E\n07\n"));
  // The first line has 58 characters: column 58 is still 0E, column 59 already 07.
  EXPECT_TRUE(AttributesAre(f, static_cast<int>(first.size()), 1, static_cast<int>(first.size()) + 1, 1, "0E07\n"));
  EXPECT_TRUE(PictureIs(f, 1, 3, 80, 25, Lines(std::vector<std::string>(23, std::string(80, ' ')))));
  EXPECT_EQ(f.cursor.column, 0);
  EXPECT_EQ(f.cursor.row, 3);
  EXPECT_FALSE(f.cursor.hidden);
  EXPECT_EQ(f.cursor.start, 13);
  EXPECT_EQ(f.cursor.end, 14);
}

TEST(MainSequence, SeedsTheGeneratorFromTheTimeOfDay) {
  // The final state equals the seed only if nothing draws from the generator during the run; no
  // key is scripted.
  auto seedAt = [](uint32_t ms) {
    pc::MachineConfig config;
    config.timeOfDayMs = ms;
    support::Session s(config);
    s.Run(RunNumora);
    return Random.State();
  };
  // 13:07:42.560 is tick 860486, which DOS reads as 13:07:42.61: CX = 0D07h, DX = 2A3Dh
  EXPECT_EQ(seedAt(((13 * 60 + 7) * 60 + 42) * 1000 + 560), 0x2A3D0D07u);
  EXPECT_NE(seedAt(1000), seedAt(1060));  // the next tick
}

TEST(MainSequence, CtrlBreakDoesNotEndTheProgram) {
  support::Session s;
  // Break checking is turned off in a run of its own, before the key is scripted, so the setting
  // must outlast that run.
  s.Run([] {
    StartUp();
    rt::SetCheckBreak(false);
  });
  s.host.Key(5, pc::BiosKey{0x0000, pc::shift::kCtrl});
  const auto result = s.Run([] { rt::ReadKey(); });
  EXPECT_FALSE(result.ended);
}

}  // namespace
