/*
 * Runs the about box and the exit prompt on a simulated PC with scripted keys and clicks. Bench
 * prepares a plain screen of dots, and its Run takes a frame while the dialog is up and then lets
 * the script dismiss it. The tests compare that frame with a picture of characters and a picture
 * of attribute letters, and compare the screens before and after to see that the dialog left no
 * trace. QuitRequested is shared by all of them, so Bench clears it at the start.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/about_box.h"
#include "app/app_state.h"
#include "app/exit_prompt.h"
#include "app/startup.h"
#include "support/dialog_script.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/input/mouse_input.h"
#include "ui/look/look_defaults.h"
#include "ui/screen/screen.h"

namespace {

using support::AttributeLettersAre;
using support::GlyphPictureIs;
using support::Lines;
using support::SameCells;

// A started PC with the window colours the title screen leaves, every cell a '.' in light grey
// on black, and the pointer parked in the top-right corner.
struct Bench {
  // The session member is built before this body runs, so StartUp already finds its PC.
  Bench() {
    StartUp();
    // These come back in the exit prompt's legend: 25 for the border, 31 for the body, 26 for the
    // caption. The about box shows other values, 112 and 122.
    LookDefaults.SetWindowColours(25, 31, 26, 26);
    MainScreen.Clear(0x07, '.');
    // The mouse position counts 8 units to a column, so 79 * 8 is column 80. That is outside the
    // compared columns 18 to 63, and the pointer cannot spoil a picture.
    s.pc.MouseMoveTo(79 * 8, 0);
    QuitRequested = false;
  }

  // Runs `screen` on `steps`, with the screen as it was at 500 ms kept in `shown`.
  bool Run(const std::function<void()>& screen, const std::vector<std::string>& steps) {
    // The frame has to be taken from inside the run, because the dialog is gone from the screen by
    // the time Run returns.
    s.host.Call(500, [this](pc::Pc& pc) { shown = pc.MakeFrame(); });
    support::ScriptSteps(s.host, steps);
    // A stalled run means the dialog was still waiting after the last step, so true says that the
    // script really closed it.
    return !s.Run(screen).stalled;
  }

  support::Session s;
  pc::Frame shown;
};

TEST(AboutBox, ShowsTheProgramsNameEditionAndNoticeInAGreyBoxFortyTwoColumnsWide) {
  Bench bench;
  // The buttons' shadow is black on light grey, the body's colour; only its characters show.
  const std::map<uint8_t, char> legend = {{0x07, '.'}, {112, ' '}, {122, 'x'}, {47, 'F'}, {46, 'h'}};
  EXPECT_TRUE(bench.Run(AboutBox, {"Enter"}));
  // The compared area is larger than the box, which fills columns 19 to 60 and rows 6 to 18, so
  // the dots around it also pin its place and size.
  EXPECT_TRUE(GlyphPictureIs(bench.shown, 18, 5, 63, 19,
                             Lines({
                                 "..............................................",
                                 ".┌─[■]───────── About Numora ─────────────┐...",
                                 ".│                                        │...",
                                 ".│                                        │...",
                                 ".│              Numora Lite               │...",
                                 ".│ ZiduroDevi's Lottery Number Generator  │...",
                                 ".│        Megabloom Edition, v1.0         │...",
                                 ".│                                        │...",
                                 ".│   Copyright (c) 1994-1995 ZiduroDevi   │...",
                                 ".│          All Rights Reserved.          │...",
                                 ".│                                        │...",
                                 ".│                  OK  ▄                 │...",
                                 ".│                 ▀▀▀▀▀▀                 │...",
                                 ".└────────────────────────────────────────┘...",
                                 "..............................................",
                             })));
  // The h falls on column 38, the O of OK: the hotkey letter has its own colour within the
  // button's face, columns 36 to 41.
  EXPECT_TRUE(AttributeLettersAre(bench.shown, 18, 5, 63, 19, legend,
                                  Lines({
                                      "..............................................",
                                      ".   x                                      ...",
                                      ".                                          ...",
                                      ".                                          ...",
                                      ".                                          ...",
                                      ".                                          ...",
                                      ".                                          ...",
                                      ".                                          ...",
                                      ".                                          ...",
                                      ".                                          ...",
                                      ".                                          ...",
                                      ".                 FFhFFF                   ...",
                                      ".                                          ...",
                                      ".                                          ...",
                                      "..............................................",
                                  })));
}

TEST(AboutBox, EndsOnEnterEscItsHotkeyOrAClickOnOkOrTheCloseBoxLeavingTheScreenAsItWas) {
  // The first click lands on the O of OK, the second on the close box mark at column 22, three to
  // the right of the box's left edge at 19.
  for (const char* step : {"Enter", "Esc", "o", "O", "click 38,16", "click 22,6"}) {
    Bench bench;
    // Columns 30 to 52 of row 12 lie under the box. On dots alone, cells put back in the wrong
    // place would look the same as the right ones.
    MainScreen.WriteAt(30, 12, 0x1E, "what lies under the box");
    const pc::Frame before = bench.s.pc.MakeFrame();
    SCOPED_TRACE(step);
    EXPECT_TRUE(bench.Run(AboutBox, {step}));
    // The pointer may be showing and a click has moved it, so it is taken off before the frames
    // are compared.
    MouseInput.Hide();
    EXPECT_TRUE(SameCells(before, bench.s.pc.MakeFrame()));
  }
}

TEST(ExitPrompt, AsksInABlueBoxWithExitFocusedAndNoCloseBox) {
  Bench bench;
  const std::map<uint8_t, char> legend = {{0x07, '.'}, {25, 'b'}, {31, ' '},  {26, 'c'},
                                          {47, 'F'},   {32, 'n'}, {0x10, 's'}};
  // The Esc is there to end the run; the pictures below come from the frame taken while the prompt
  // was up.
  EXPECT_TRUE(bench.Run(ExitPrompt, {"Esc"}));
  EXPECT_TRUE(GlyphPictureIs(bench.shown, 18, 8, 63, 16,
                             Lines({
                                 "..............................................",
                                 ".┌─────────── Exit Numora Lite────────────┐...",
                                 ".│                                        │...",
                                 ".│     Are you sure you want to exit?     │...",
                                 ".│                                        │...",
                                 ".│         Exit  ▄        Cancel ▄        │...",
                                 ".│        ▀▀▀▀▀▀▀▀        ▀▀▀▀▀▀▀▀        │...",
                                 ".└────────────────────────────────────────┘...",
                                 "..............................................",
                             })));
  // Exit has the focused face F in columns 27 to 34 and Cancel the plain face n in columns 43 to
  // 50, both on row 13. The clicks in the next test aim at these cells.
  EXPECT_TRUE(AttributeLettersAre(bench.shown, 18, 8, 63, 16, legend,
                                  Lines({
                                      "..............................................",
                                      ".bbbbbbbbbbbbcccccccccccccccccbbbbbbbbbbbbb...",
                                      ".b                                        b...",
                                      ".b                                        b...",
                                      ".b                                        b...",
                                      ".b       FFFFFFFFs       nnnnnnnns        b...",
                                      ".b        ssssssss        ssssssss        b...",
                                      ".bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb...",
                                      "..............................................",
                                  })));
}

TEST(ExitPrompt, OnlyItsExitButtonRequestsTheQuit) {
  struct Case {
    std::vector<std::string> script;
    bool quitBefore, quitAfter;
  };
  // With two buttons, Tab and Shift+Tab both move the focus from Exit to Cancel, so the Enter
  // after them declines. The last row starts with the quit already requested and shows that
  // declining does not take the request back.
  const Case cases[] = {
      {{"Enter"}, false, true},
      {{"click 30,13"}, false, true},
      {{"e", "x", "c", "Enter"}, false, true},  // letters do nothing
      {{"click 22,9", "Enter"}, false, true},   // no close box: the top line only moves the window
      {{"Tab", "Enter"}, false, false},
      {{"Shift+Tab", "Enter"}, false, false},
      {{"click 46,13"}, false, false},
      {{"Esc"}, false, false},
      {{"F10"}, false, false},
      {{"Esc"}, true, true},
  };
  for (const Case& c : cases) {
    Bench bench;
    const pc::Frame before = bench.s.pc.MakeFrame();
    // Has to follow the construction of Bench, which sets the flag to false.
    QuitRequested = c.quitBefore;
    // All cases share the checks below, so the script is what tells a failing one apart.
    SCOPED_TRACE(::testing::PrintToString(c.script));
    EXPECT_TRUE(bench.Run(ExitPrompt, c.script));
    EXPECT_EQ(QuitRequested, c.quitAfter);
    MouseInput.Hide();
    EXPECT_TRUE(SameCells(before, bench.s.pc.MakeFrame()));
  }
  // The flag is global and the last case leaves it true, which would otherwise carry over into
  // whatever runs next in this process.
  QuitRequested = false;
}

}  // namespace
