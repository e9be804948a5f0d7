#include "host/web/web_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_sequence.h"
#include "app/print_picks.h"
#include "host/headless/output_run.h"
#include "host/machine/real_machine.h"
#include "host/vga/frame_raster.h"
#include "pc/pc.h"
#include "pc/seam/run_program.h"
#include "support/vga_frame.h"
#include "support/whole_run.h"
#include "vga_font.h"

namespace {

using web::PageEvent;

// A page on a virtual clock with events at given times; the events of one time come in one
// batch, as the events of one task do.
class FakePage : public web::Page {
 public:
  static constexpr int64_t kGiveUpAt = 600'000'000;
  struct Picture {
    int64_t at;
    std::vector<uint8_t> rgba;
    std::string text;
  };

  int64_t Now() override { return now += slowness; }
  std::vector<PageEvent> WaitForEvents(int64_t deadline) override {
    ++waits;
    slowness = 0;  // the browser had control: the start is over
    if (!script.empty() && script.begin()->first <= deadline) {
      const int64_t at = script.begin()->first;
      now = std::max(now, at);
      std::vector<PageEvent> batch;
      for (auto it = script.begin(); it != script.end() && it->first == at;)
        batch.push_back(it->second), it = script.erase(it);
      return batch;
    }
    if (script.empty() && deadline > now + 600'000'000) throw std::runtime_error("the page would wait for good");
    if (script.empty() && now > kGiveUpAt) throw std::runtime_error("the program waits on with nothing left to do");
    now = std::max(now, deadline);
    return {};
  }
  void ShowPicture(const uint8_t* rgba, int width, int height, std::string_view text) override {
    pictures.push_back({now, std::vector<uint8_t>(rgba, rgba + width * height * 4), std::string(text)});
  }
  void ReadOut(std::string_view screen, std::string_view news) override {
    readOuts.push_back({now, std::string(screen), std::string(news)});
  }
  bool ReducedMotion() override { return reducedMotion; }
  void ShowDesktopPointer(bool shown) override { desktopPointer.push_back(shown); }
  void Tone(int64_t at, double hertz) override { tones.push_back({at, hertz}); }

  void Key(int64_t atMs, std::string code, bool down, bool capsLock = false) {
    PageEvent e;
    e.kind = down ? PageEvent::Kind::kKeyDown : PageEvent::Kind::kKeyUp;
    e.code = std::move(code);
    e.capsLock = capsLock;
    script.emplace(atMs * 1000, e);
  }
  void Pointer(int64_t atMs, int x, int y, int buttons) {
    PageEvent e;
    e.kind = PageEvent::Kind::kPointer;
    e.x = x;
    e.y = y;
    e.buttons = buttons;
    script.emplace(atMs * 1000, e);
  }

  struct Reading {
    int64_t at;
    std::string screen;
    std::string news;
  };

  int64_t now = 0;
  int64_t slowness = 0;  // how far the clock moves at each look before the first wait: a slow start
  bool reducedMotion = false;
  int waits = 0;
  std::vector<Reading> readOuts;
  std::multimap<int64_t, PageEvent> script;
  std::vector<Picture> pictures;
  std::vector<bool> desktopPointer;
  std::vector<std::pair<int64_t, double>> tones;
};

class WebHostTest : public ::testing::Test {
 protected:
  rt::Regs Mouse(uint16_t function) {
    rt::Regs r;
    r.ax = function;
    machine.Intr(0x33, r);
    return r;
  }
  uint8_t ShiftFlags() { return machine.Mem().Byte(0x40, 0x17); }

  FakePage page;
  web::WebHost host{page, screenshot::kVgaFont, true, true};
  pc::Pc machine{pc::MachineConfig{}, host};
};

TEST_F(WebHostTest, KeysByTheirCodesGoIntoTheBiosBufferWithTheShiftFlags) {
  page.Key(0, "ShiftRight", true);
  page.Key(0, "KeyA", true);
  host.Wait(machine, pc::kForever);
  EXPECT_EQ(ShiftFlags() & 0x0F, pc::shift::kRightShift);
  page.Key(1, "KeyA", false);
  page.Key(1, "ShiftRight", false);
  page.Key(1, "ControlLeft", true);
  page.Key(1, "F5", true);
  host.Wait(machine, pc::kForever);
  EXPECT_EQ(ShiftFlags() & 0x0F, pc::shift::kCtrl);
  page.Key(2, "F5", false);
  page.Key(2, "ControlLeft", false);
  // Caps Lock as the browser reports it with the key: the letter comes as a capital.
  page.Key(2, "KeyQ", true, true);
  host.Wait(machine, pc::kForever);
  ASSERT_EQ(machine.Keyboard().Size(), 3u);
  EXPECT_EQ(machine.Keyboard().Pop().code, 0x1E41);  // 'A'
  EXPECT_EQ(machine.Keyboard().Pop().code, 0x6200);  // Ctrl+F5
  EXPECT_EQ(machine.Keyboard().Pop().code, 0x1051);  // 'Q'
  EXPECT_EQ(ShiftFlags() & 0x40, 0x40);
}

TEST_F(WebHostTest, ThePointerInCanvasPixelsIsTheDriversCellAndItsButtonsTheDrivers) {
  host.Present(support::VgaFrame());
  Mouse(0x0000);
  page.Pointer(0, 9 * 10 + 4, 16 * 5 + 15, 0);
  host.Wait(machine, pc::kForever);
  rt::Regs at = Mouse(0x0003);
  EXPECT_EQ(at.cx, 80);
  EXPECT_EQ(at.dx, 40);
  page.Pointer(1, 9 * 79 + 8, 16 * 24 + 15, 2);  // the right button, in the last cell
  host.Wait(machine, pc::kForever);
  at = Mouse(0x0003);
  EXPECT_EQ(at.bx, 2);
  EXPECT_EQ(at.cx, 632);
  EXPECT_EQ(at.dx, 192);
  page.Pointer(2, 9 * 79 + 8, 16 * 24 + 15, 0);
  host.Wait(machine, pc::kForever);
  EXPECT_EQ(Mouse(0x0003).bx, 0);
}

// A quick click: the press and its release in the same task still count as a click.
TEST_F(WebHostTest, APressAndItsReleaseInOneBatchAreBothCounted) {
  host.Present(support::VgaFrame());
  Mouse(0x0000);
  page.Pointer(0, 40, 40, 1);
  page.Pointer(0, 40, 40, 0);
  host.Wait(machine, pc::kForever);
  EXPECT_EQ(Mouse(0x0005).bx, 1);  // presses of the left button
  EXPECT_EQ(Mouse(0x0006).bx, 1);  // its releases
}

TEST_F(WebHostTest, TheDesktopPointerHidesWhileThePcDrawsItsOwn) {
  host.Present(support::VgaFrame());
  host.Wait(machine, 0);
  Mouse(0x0000);
  Mouse(0x0001);
  host.Wait(machine, 0);
  Mouse(0x0002);
  host.Wait(machine, 0);
  EXPECT_EQ(page.desktopPointer, (std::vector<bool>{true, false, true}));
}

// Nothing runs while the PC waits but the blink and the reading out: a still screen is a wait of
// the page until it is read out and one more however long, a blinking cursor a picture at each
// of its changes, 8 VGA frames apart.
TEST_F(WebHostTest, AWaitGivesThePageControlUntilTheDeadlineOrTheNextBlink) {
  host.Present(support::VgaFrame());
  host.Wait(machine, 10'000'000);
  EXPECT_EQ(page.pictures.size(), 1u);
  EXPECT_EQ(page.waits, 2);
  ASSERT_EQ(page.readOuts.size(), 1u);
  EXPECT_EQ(page.readOuts[0].at, 500'000);
  EXPECT_EQ(page.now, 10'000'000);

  pc::Frame frame = support::VgaFrame();
  frame.cursor.hidden = false;
  host.Present(frame);
  host.Wait(machine, page.now + 1'000'000);
  ASSERT_GE(page.pictures.size(), 2u + 8u);
  for (size_t i = 2; i < page.pictures.size(); ++i) {
    EXPECT_NE(page.pictures[i].rgba, page.pictures[i - 1].rgba) << i;  // the cursor on, then off
    const int64_t gap = page.pictures[i].at - page.pictures[i - 1].at;
    if (i > 2) {
      EXPECT_NEAR(static_cast<double>(gap), 8 * 1e6 / 70.086, 2.0) << i;
    }
  }
}

TEST_F(WebHostTest, TheSpeakerGoesToThePageUnlessMuted) {
  machine.Sound(440);
  machine.NoSound();
  ASSERT_EQ(page.tones.size(), 2u);
  EXPECT_NEAR(page.tones[0].second, 1193182.0 / (1193182 / 440), 1e-9);
  EXPECT_EQ(page.tones[1].second, 0.0);

  FakePage quiet;
  web::WebHost muted(quiet, screenshot::kVgaFont, true, false);
  pc::Pc pc({}, muted);
  pc.Sound(440);
  EXPECT_TRUE(quiet.tones.empty());
}

// The whole run of `variant` as the page's events: keys by their codes, clicks by canvas pixels.
void ScriptWholeRun(FakePage& page, const char* variant, int64_t stepMs = 1000) {
  int64_t at = 0;
  for (const support::Step& step : support::WholeRun(variant)) {
    at += stepMs;
    int64_t t = at;
    for (const support::Input& input : step.inputs) {
      if (input.key.empty()) {
        const int x = (input.column - 1) * 9 + 4, y = (input.row - 1) * 16 + 8;
        page.Pointer(t, x, y, 0);
        page.Pointer(t + 1, x, y, 1);
        page.Pointer(t + 30, x, y, 0);
      } else {
        std::string key = input.key;
        const bool ctrl = key.starts_with("Ctrl+");
        if (ctrl) key = key.substr(5);
        const std::map<std::string, std::string> codes{
            {"Down", "ArrowDown"}, {"Up", "ArrowUp"}, {"Right", "ArrowRight"}, {"Left", "ArrowLeft"}};
        const std::string code = codes.contains(key) ? codes.at(key) : key;
        if (ctrl) page.Key(t, "ControlLeft", true);
        page.Key(t, code, true);
        page.Key(t + 30, code, false);
        if (ctrl) page.Key(t + 30, "ControlLeft", false);
      }
      t += 100;
    }
  }
}

pc::ProgramResult RunOn(FakePage& page, web::WebHost& host, const pc::MachineConfig& config) {
  try {
    return pc::RunProgram(host, config, RunNumora);
  } catch (const std::runtime_error& e) {
    ADD_FAILURE() << e.what() << " at " << page.now << " us; the screen:\n"
                  << (page.pictures.empty() ? "" : page.pictures.back().text);
    return {};
  }
}

// The real program on the web host, through the whole run by the page's events. It ends with
// status 0 and the farewell in the last picture, which is the VGA picture of the PC's last screen.
TEST(WebHostRun, TheWholeRunByThePagesEventsEndsAtTheFarewell) {
  for (const char* variant : {"keys", "mixed"}) {
    SCOPED_TRACE(variant);
    FakePage page;
    ScriptWholeRun(page, variant);
    web::WebHost host(page, screenshot::kVgaFont, true, true);
    pc::MachineConfig config;
    config.mouse = pc::MouseKind::ThreeButtons;
    const pc::ProgramResult result = RunOn(page, host, config);
    EXPECT_EQ(result.code, 0);
    EXPECT_FALSE(result.fatal);
    ASSERT_FALSE(page.pictures.empty());
    EXPECT_NE(page.pictures.back().text.find("Hey, thanks for using Numora Lite"), std::string::npos)
        << page.pictures.back().text;
    const host::Image last = host::RasterFrame(result.lastScreen, screenshot::kVgaFont, host::BlinkPhaseAt(page.now));
    std::vector<uint8_t> rgba;
    for (size_t i = 0; i < last.rgb.size(); i += 3)
      rgba.insert(rgba.end(), {last.rgb[i], last.rgb[i + 1], last.rgb[i + 2], 0xFF});
    EXPECT_TRUE(page.pictures.back().rgba == rgba);
    EXPECT_TRUE(page.script.empty());
  }
}

// However long the page takes to load and start the program, and however slow the machine, a
// time of day set at the start gives the picks the command line prints for it.
TEST(WebHostRun, ASetTimeOfDayGivesTheCommandLinesPicksOnASlowPage) {
  const pc::MachineConfig config = host::RealMachine(false, true, host::ParseTimeOfDay("21:07:53"));
  const std::string native = headless::RunForOutput(config, [] { PrintPicks(1); }).output;
  ASSERT_EQ(std::count(native.begin(), native.end(), ' '), 5) << native;  // six numbers
  for (const int64_t slowness : {0, 700, 9'000}) {
    SCOPED_TRACE(slowness);
    FakePage page;
    page.now = 270'000;  // the page's clock when the program starts: the wasm fetched and compiled
    page.slowness = slowness;
    ScriptWholeRun(page, "keys");
    web::WebHost host(page, screenshot::kVgaFont, true, true);
    RunOn(page, host, config);
    const std::string numbers = native.substr(0, native.size() - 1);
    EXPECT_TRUE(std::any_of(page.pictures.begin(), page.pictures.end(),
                            [&](const FakePage::Picture& p) { return p.text.find(numbers) != std::string::npos; }))
        << "the command line's picks " << numbers;
  }
}

// After the end the last screen stays: its cursor blinks as the VGA's, or, for a person who asks
// for less motion, stands shown.
// Once the screen has stood still, the page gets its words and what changed: the main menu with
// its highlighted item, then the item the highlight came to, and nothing for a screen unchanged.
TEST(WebHostRun, TheSettledScreenIsReadOutWithWhatChanged) {
  FakePage page;
  page.Key(1000, "Space", true);
  page.Key(1030, "Space", false);
  page.Key(3000, "ArrowDown", true);
  page.Key(3030, "ArrowDown", false);
  web::WebHost host(page, screenshot::kVgaFont, true, true);
  try {
    pc::RunProgram(host, pc::MachineConfig{}, RunNumora);
  } catch (const std::runtime_error&) {
    // the menu waits on for a key the script has not got
  }
  ASSERT_GE(page.readOuts.size(), 3u);
  const auto menu = page.readOuts[page.readOuts.size() - 2], moved = page.readOuts.back();
  EXPECT_NE(menu.screen.find("Main Menu\nAbout (highlighted)\nPick 'Em\nQuit\n"), std::string::npos) << menu.screen;
  EXPECT_NE(menu.news.find("Highlighted: About\n"), std::string::npos) << menu.news;
  EXPECT_EQ(moved.news.substr(0, 9), "Pick 'Em\n") << moved.news;
  EXPECT_GE(moved.at, 3'500'000);
  EXPECT_LT(moved.at, 3'600'000);
}

TEST(WebHostRun, AfterTheEndTheFarewellsCursorBlinks) {
  FakePage page;
  ScriptWholeRun(page, "keys");
  web::WebHost host(page, screenshot::kVgaFont, true, true);
  const pc::ProgramResult result = RunOn(page, host, pc::MachineConfig{});
  ASSERT_FALSE(result.lastScreen.cursor.hidden);
  const size_t before = page.pictures.size();
  host.KeepShowing(host.Now() + 2'000'000);
  const size_t blinks = page.pictures.size() - before;
  EXPECT_GE(blinks, 15u);  // 2 s of 8-frame phases at 70 Hz: 17 changes
  for (size_t i = before + 1; i < page.pictures.size(); ++i)
    EXPECT_NE(page.pictures[i].rgba, page.pictures[i - 1].rgba);

  page.reducedMotion = true;
  host.KeepShowing(host.Now() + 2'000'000);
  const size_t still = page.pictures.size() - before - blinks;
  EXPECT_LE(still, 1u);  // at most one picture: the cursor shown, if the preference came in its off phase
  const host::Image shown = host::RasterFrame(result.lastScreen, screenshot::kVgaFont, host::BlinkPhase{});
  std::vector<uint8_t> rgba;
  for (size_t i = 0; i < shown.rgb.size(); i += 3)
    rgba.insert(rgba.end(), {shown.rgb[i], shown.rgb[i + 1], shown.rgb[i + 2], 0xFF});
  EXPECT_TRUE(page.pictures.back().rgba == rgba);
}

// The whole run as a blind user hears it from the live region, announcement by announcement: by
// keys, and with the exit box cancelled and opened again. A screen is told once (a window moved
// is no news), a box that goes
// tells where the person is back, the status line only where its help changes, the end last.
TEST(WebHostRun, ABlindUserHearsTheRunAnnouncementByAnnouncement) {
  const std::string kSplash =
      "Numora Lite - Megabloom Edition\n"
      "Numora Lite\n"
      "ZiduroDevi's Lottery Number Generator\n"
      "Megabloom Edition - v.1.0\n"
      "Copyright (c) 1994-1995 ZiduroDevi\n"
      "◄ The\n"
      "◄ Vexil's Home of ZiduroDevi\n"
      "◄ Quarn BBS (555) 014-2290\n"
      "Numora Lite 1.0 ZiduroDevi Music: ON\n"
      "Press any key to go on.\n";
  const std::string kMenu =
      "Main Menu\n"
      "About\n"
      "Pick 'Em\n"
      "Quit\n"
      "About this Program.\n"
      "Highlighted: About\n";
  const std::string kAboutBox =
      "About Numora\n"
      "Numora Lite\n"
      "ZiduroDevi's Lottery Number Generator\n"
      "Megabloom Edition, v1.0\n"
      "Copyright (c) 1994-1995 ZiduroDevi\n"
      "All Rights Reserved.\n"
      "OK\n"
      "Highlighted: OK\n";
  const std::string kBackOnAbout = "About\n";
  const std::string kPicks =
      "Your Lottery Numbers\n"
      "SPECIAL MEGABLOOM LOTTERY PICKS\n"
      "3 20 21 28 36 48\n"
      "Write these numbers down. They will be\n"
      "eventual winning numbers.\n";
  const std::string kBackOnPickEm =
      "Pick 'Em\n"
      "Have Numora Lite Work its Magic.\n";
  const std::string kExitBox =
      "Exit Numora Lite\n"
      "Are you sure you want to exit?\n"
      "Exit Cancel\n"
      "Highlighted: Exit\n";
  const std::string kEnvironment =
      "Save the Quorvas\n"
      "Sorry for the annoying Environmental message, but\n"
      "we here at ZiduroDevi just wanted to let you know\n"
      "that we fully support the effort to halt reckless\n"
      "deforestation, especially of the Tropical Rain Forests,\n"
      "where a great many quorvas like to make their home.\n"
      "Please do your part in saving our planet. Write to your\n"
      "House Representative and Senator. May the Quorvas Run Free!\n"
      "OK\n"
      "Highlighted: OK\n";
  const std::string kFarewellAndEnd =
      "Hey, thanks for using Numora Lite, Megabloom Edition v1.0.\n"
      "Give us a call at The Vexil's Quarn BBS - (555) 014-2290 - 14,400 baud\n"
      "Numora Lite has ended.\n";
  const std::map<std::string, std::vector<std::string>> heard{
      {"keys",
       {kSplash, kMenu, kAboutBox, kBackOnAbout, kPicks, kBackOnPickEm, kExitBox, kEnvironment, kFarewellAndEnd}},
      {"mixed",
       {kSplash, kMenu, kAboutBox, kBackOnAbout, kPicks, kBackOnPickEm, kExitBox,
        "Quit\n"
        "Return to your girly-man operating system.\n",
        kExitBox, kEnvironment, kFarewellAndEnd}},
  };
  for (const auto& [variant, expected] : heard) {
    FakePage page;
    ScriptWholeRun(page, variant.c_str(), 2000);  // each screen standing a while, as for a person
    web::WebHost host(page, screenshot::kVgaFont, true, true);
    pc::MachineConfig config;
    if (variant == "keys") config.mouse = pc::MouseKind::None;  // as the page's ?nomouse
    ASSERT_EQ(RunOn(page, host, config).code, 0);
    host.TellEnd("Numora Lite has ended.");
    std::vector<std::string> news;
    for (const FakePage::Reading& reading : page.readOuts)
      if (!reading.news.empty()) news.push_back(reading.news);
    EXPECT_EQ(news, expected) << variant;
  }
}

}  // namespace
