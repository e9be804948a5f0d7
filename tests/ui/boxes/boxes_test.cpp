#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/startup.h"
#include "rt/heap.h"
#include "support/dialog_script.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/boxes/box_layout.h"
#include "ui/boxes/message_box.h"
#include "ui/boxes/prompt_box.h"
#include "ui/input/mouse_input.h"
#include "ui/screen/screen.h"

namespace {

using support::AttributeLettersAre;
using support::GlyphPictureIs;
using support::Lines;
using support::SameScreen;
using support::ScreenState;
using support::StateOf;

TEST(BoxLayout, CentresTheFramedBoxALittleLeftOfAndAboveTheMiddleAndKeepsItOnTheScreen) {
  struct Case {
    BoxShape shape;  // width, minimum width, frame style, lines, extra rows
    BoxFrame frame;  // left, top, right, bottom, outer width
  };
  const Case cases[] = {
      {{40, 12, 1, 9, 1}, {19, 6, 60, 18, 42}},
      {{62, 12, 1, 9, 1}, {8, 6, 71, 18, 64}},
      {{41, 12, 1, 3, 1}, {18, 9, 60, 15, 43}},   // odd margins: three columns narrower on the left
      {{5, 12, 1, 0, 1}, {33, 10, 46, 13, 14}},   // the buttons ask for more than the content
      {{40, 12, 0, 9, 1}, {20, 7, 59, 17, 40}},   // no frame
      {{40, 12, 6, 9, 1}, {19, 5, 60, 18, 42}},   // a header bar takes three rows
      {{100, 12, 1, 1, 1}, {1, 10, 78, 14, 78}},  // too wide: an interior of 76
      {{78, 12, 1, 1, 1}, {1, 10, 80, 14, 80}},   // as wide as the screen
      {{79, 12, 1, 1, 1}, {1, 10, 78, 14, 78}},   // the frame would take it past the side
      {{10, 79, 1, 1, 1}, {1, 10, 78, 14, 78}},
      {{40, 12, 1, 30, 1}, {19, 1, 60, 25, 42}},  // too tall: cut at the bottom row
  };
  for (const Case& c : cases) {
    const BoxFrame frame = LayoutBox(c.shape, 80, 25);
    SCOPED_TRACE(::testing::Message() << "width " << int{c.shape.width} << " minimum " << int{c.shape.minimumWidth}
                                      << " style " << int{c.shape.frameStyle} << " lines " << int{c.shape.lineCount});
    EXPECT_EQ((std::vector<int>{frame.left, frame.top, frame.right, frame.bottom, frame.outerWidth}),
              (std::vector<int>{c.frame.left, c.frame.top, c.frame.right, c.frame.bottom, c.frame.outerWidth}));
  }
}

// A started PC, every cell a '.' in light grey on black, the pointer parked in the top-right
// corner away from the boxes.
struct BoxBench {
  explicit BoxBench(const pc::MachineConfig& config = {}) : s(config) {
    StartUp();
    MainScreen.Clear(0x07, '.');
    s.pc.MouseMoveTo(79 * 8, 0);
  }

  // Runs `program` on the script given so far, which it should not outlast.
  headless::RunResult Run(const std::function<void()>& program) { return s.Run(program); }

  // The screen as it is at `atMs`.
  void Capture(int64_t atMs) {
    s.host.Call(atMs, [this](pc::Pc& pc) { captured = pc.MakeFrame(); });
  }

  support::Session s;
  pc::Frame captured;
};

// Default look: border 76, body 79, caption 78, close box 67; buttons 32, 46, 47, 46.
const std::map<uint8_t, char> kLook = {{0x07, '.'}, {76, 'b'}, {79, ' '}, {78, 'c'},  {67, 'x'},
                                       {32, 'n'},   {46, 'h'}, {47, 'F'}, {0x40, 's'}};

TEST(MessageBox, ShowsItsLinesAboveAFocusedOkButtonInACentredWindow) {
  BoxBench bench;
  MessageBox box;
  bench.Capture(500);
  bench.s.host.Key(1000, "Enter");
  EXPECT_FALSE(bench
                   .Run([&] {
                     box.Create(1, " Note ");
                     for (const char* line : {"", "^mid", "\"right", "plain", ""}) box.AddLine(line);
                     box.Run();
                     box.Destroy();
                   })
                   .stalled);
  // The title asks for an interior of 16; centred, plain and right-set lines; the face a little
  // right of the middle.
  EXPECT_TRUE(GlyphPictureIs(bench.captured, 30, 7, 51, 17,
                             Lines({
                                 "......................",
                                 ".┌─[■]─ Note ─────┐...",
                                 ".│                │...",
                                 ".│     mid        │...",
                                 ".│           right│...",
                                 ".│plain           │...",
                                 ".│                │...",
                                 ".│      OK  ▄     │...",
                                 ".│     ▀▀▀▀▀▀     │...",
                                 ".└────────────────┘...",
                                 "......................",
                             })));
  EXPECT_TRUE(AttributeLettersAre(bench.captured, 30, 7, 51, 17, kLook,
                                  Lines({
                                      "......................",
                                      ".bbbxbbccccccbbbbbb...",
                                      ".b                b...",
                                      ".b                b...",
                                      ".b                b...",
                                      ".b                b...",
                                      ".b                b...",
                                      ".b    FFhFFFs     b...",
                                      ".b     ssssss     b...",
                                      ".bbbbbbbbbbbbbbbbbb...",
                                      "......................",
                                  })));
}

// The note box of these tests: frame columns 31 to 48, rows 8 to 16, close box at column 34;
// lines on rows 9 to 13; the OK face at columns 36 to 41 of row 14.
void RunNoteBox() {
  MessageBox box;
  box.Create(1, " Note ");
  for (const char* line : {"", "^mid", "\"right", "plain", ""}) box.AddLine(line);
  box.Run();
  box.Destroy();
}

TEST(MessageBox, EndsOnEnterEscItsHotkeyInEitherCaseAClickOnOkOrOnTheCloseBoxAndOnNothingElse) {
  struct Case {
    std::vector<std::string> script;
    bool ends;
  };
  const Case cases[] = {
      {{"Enter"}, true},         {{"Esc"}, true},          {{"o"}, true},    {{"O"}, true},
      {{"click 38,14"}, true},   {{"click 34,8"}, true},   {{"F10"}, false}, {{"Tab"}, false},
      {{"Shift+Tab"}, false},    {{"Alt+o"}, false},       {{"x"}, false},   {{"right 38,14"}, false},
      {{"double 38,14"}, false}, {{"click 40,10"}, false},
  };
  for (const Case& c : cases) {
    BoxBench bench;
    support::ScriptSteps(bench.s.host, c.script);
    SCOPED_TRACE(::testing::PrintToString(c.script));
    EXPECT_EQ(!bench.Run(RunNoteBox).stalled, c.ends);
  }
}

TEST(MessageBox, ALineWiderThanTheScreenGivesAnInteriorOf76AndIsCutAtItsLastColumn) {
  BoxBench bench;
  std::string digits;
  for (int i = 0; i < 9; ++i) digits += "0123456789";
  bench.Capture(500);
  bench.s.host.Key(1000, "Enter");
  EXPECT_FALSE(bench
                   .Run([&] {
                     MessageBox box;
                     box.Create(1, " Wide ");
                     box.AddLine(digits);
                     box.Run();
                     box.Destroy();
                   })
                   .stalled);
  EXPECT_TRUE(GlyphPictureIs(bench.captured, 1, 11, 80, 11, "│" + digits.substr(0, 76) + "│..\n"));
}

// The ask box of these tests: frame columns 19 to 60, rows 9 to 15, close box at column 22;
// the buttons on row 13, with a third " ~R~etry " (code 11) unless `retry` is false.
uint8_t RunAskBox(bool retry = true) {
  PromptBox box;
  box.Create(1, " Ask ");
  box.AddLine("");
  box.AddLine(std::string(40, '?'));
  box.AddLine("");
  if (retry) box.SetButton(3, " ~R~etry ", 'R', 11);
  const uint8_t code = box.Run();
  box.Destroy();
  return code;
}

TEST(PromptBox, AnswersTheChosenButtonsCodeDoneForF10AndCancelForEscOrTheCloseBox) {
  // Faces: OK at columns 24 to 29, Cancel at 35 to 42, Retry at 48 to 54.
  struct Case {
    std::vector<std::string> script;
    uint8_t code;
  };
  const Case cases[] = {
      {{"Enter"}, CodeDone},
      {{"Tab", "Enter"}, CodeCancel},
      {{"Tab", "Tab", "Enter"}, 11},
      {{"Tab", "Tab", "Tab", "Enter"}, CodeDone},
      {{"Shift+Tab", "Enter"}, 11},
      {{"Esc"}, CodeCancel},
      {{"Tab", "Tab", "Esc"}, CodeCancel},
      {{"F10"}, CodeDone},
      {{"Tab", "Tab", "F10"}, CodeDone},
      {{"r"}, 11},
      {{"R"}, 11},
      {{"c"}, CodeCancel},
      {{"Tab", "o"}, CodeDone},
      {{"Alt+r", "z", "Enter"}, CodeDone},
      {{"click 51,13"}, 11},
      {{"click 38,13"}, CodeCancel},
      {{"double 51,13", "Enter"}, 11},
      {{"right 51,13", "click 30,11", "click 70,13", "Enter"}, CodeDone},
      {{"click 22,9"}, CodeCancel},
  };
  for (const Case& c : cases) {
    BoxBench bench;
    support::ScriptSteps(bench.s.host, c.script);
    uint8_t code = 0;
    SCOPED_TRACE(::testing::PrintToString(c.script));
    EXPECT_FALSE(bench.Run([&] { code = RunAskBox(); }).stalled);
    EXPECT_EQ(code, c.code);
  }
}

TEST(PromptBox, WorksByKeysAloneWithoutAMouse) {
  struct Case {
    std::vector<std::string> script;
    uint8_t code;
  };
  const Case cases[] = {{{"Enter"}, CodeDone}, {{"Shift+Tab", "Enter"}, 11}, {{"Esc"}, CodeCancel}};
  for (const Case& c : cases) {
    pc::MachineConfig config;
    config.mouse = pc::MouseKind::None;
    BoxBench bench(config);
    support::ScriptSteps(bench.s.host, c.script);
    uint8_t code = 0;
    SCOPED_TRACE(::testing::PrintToString(c.script));
    EXPECT_FALSE(bench.Run([&] { code = RunAskBox(); }).stalled);
    EXPECT_EQ(code, c.code);
  }
}

TEST(PromptBox, SpreadsItsButtonsOverTheWidthAndTakesAThirdOneOnly) {
  struct Case {
    std::function<void(PromptBox&)> setUp;
    std::vector<std::string> buttonRows;  // columns 20 to 59 of rows 12 and 13
  };
  const Case cases[] = {
      {[](PromptBox&) {}, {"          OK  ▄         Cancel ▄        ", "         ▀▀▀▀▀▀         ▀▀▀▀▀▀▀▀        "}},
      {[](PromptBox& box) { box.SetButton(3, " ~R~etry ", 'R', 11); },
       {"      OK  ▄     Cancel ▄     Retry ▄    ", "     ▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀     ▀▀▀▀▀▀▀    "}},
      {[](PromptBox& box) {
         box.SetButton(0, " ~R~etry ", 'R', 11);
         box.SetButton(4, " ~R~etry ", 'R', 11);
       },
       {"          OK  ▄         Cancel ▄        ", "         ▀▀▀▀▀▀         ▀▀▀▀▀▀▀▀        "}},
      // A label is cut to 25 characters.
      {[](PromptBox& box) { box.SetButton(2, "<" + std::string(28, '-') + ">", 0, 10); },
       {"    OK  ▄  <------------------------▄   ", "   ▀▀▀▀▀▀   ▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀▀   "}},
  };
  for (const Case& c : cases) {
    BoxBench bench;
    bench.Capture(500);
    bench.s.host.Key(1000, "Esc");
    EXPECT_FALSE(bench
                     .Run([&] {
                       PromptBox box;
                       box.Create(1, " Ask ");
                       box.AddLine(std::string(40, '?'));
                       c.setUp(box);
                       box.Run();
                       box.Destroy();
                     })
                     .stalled);
    EXPECT_TRUE(GlyphPictureIs(bench.captured, 20, 12, 59, 13, Lines(c.buttonRows)));
  }
}

// Everything a box must give back: the screen as SameScreen compares it (cells taken with the
// pointer out of the way, since clicks move it; cursor; writing area; pointer) and the heap.
struct Surroundings {
  ScreenState screen;
  uint32_t freeBytes;
};

Surroundings Take(pc::Pc& pc) { return {StateOf(pc), rt::MemAvail()}; }

::testing::AssertionResult SameSurroundings(const Surroundings& expected, const Surroundings& actual) {
  if (auto same = SameScreen(expected.screen, actual.screen); !same) return same;
  if (actual.freeBytes != expected.freeBytes)
    return ::testing::AssertionFailure() << "heap: " << actual.freeBytes << " bytes free where " << expected.freeBytes
                                         << " were expected";
  return ::testing::AssertionSuccess();
}

// A screen of rows in different colours, a cursor of its own and, as asked, a writing area and
// the pointer.
Surroundings Surround(pc::Pc& pc, bool pointerShown, bool areaInForce) {
  for (uint8_t row = 1; row <= 25; ++row)
    MainScreen.WriteAt(1, row, static_cast<uint8_t>(0x10 + row), std::string(80, static_cast<char>('a' + row)));
  if (areaInForce) MainScreen.SetWritingArea(5, 3, 70, 22);
  MainScreen.MoveCursor(7, 9);
  MainScreen.SetCursorShape(6, 7);
  if (pointerShown) MouseInput.Show();
  return Take(pc);
}

TEST(BoxesRestore, EveryWayOutOfABoxLeavesTheScreenCursorWritingAreaPointerAndHeapAsTheyWere) {
  const struct {
    const char* name;
    std::vector<std::string> script;
  } ways[] = {
      {"Enter", {"Enter"}},
      {"close box", {"click 34,8"}},
      // Moved three columns right and two rows down, OK answers a click on its right end where it
      // went (columns 39 to 44 of row 16).
      {"moved by keys", {"Ctrl+F5", "Right", "Right", "Right", "Down", "Down", "Enter", "click 44,16"}},
  };
  for (const auto& way : ways) {
    for (const bool pointerShown : {false, true}) {
      for (const bool areaInForce : {false, true}) {
        BoxBench bench;
        const Surroundings before = Surround(bench.s.pc, pointerShown, areaInForce);
        SCOPED_TRACE(::testing::Message() << way.name << (pointerShown ? ", pointer shown" : "")
                                          << (areaInForce ? ", writing area in force" : ""));
        support::ScriptSteps(bench.s.host, way.script);
        EXPECT_FALSE(bench.Run(RunNoteBox).stalled);
        EXPECT_TRUE(SameSurroundings(before, Take(bench.s.pc)));
      }
    }
  }
}

TEST(BoxesRestore, ABoxDraggedByItsTopLineAnswersClicksAtItsNewPlaceAndRestoresThere) {
  BoxBench bench;
  const Surroundings before = Surround(bench.s.pc, true, true);
  // Three columns right and two rows down: the OK face now at columns 39 to 44 of row 16.
  bench.s.host.MouseMove(1000, 40, 8);
  bench.s.host.MouseButtons(1000, 1);
  bench.s.host.MouseMove(1300, 43, 10);
  bench.s.host.MouseButtons(1600, 0);
  bench.s.host.Click(3000, 44, 16);
  EXPECT_FALSE(bench.Run(RunNoteBox).stalled);
  EXPECT_TRUE(SameSurroundings(before, Take(bench.s.pc)));
}

TEST(BoxesPause, TheChosenButtonShowsForAMomentBeforeTheBoxGoes) {
  const std::map<uint8_t, char> legend = {{32, 'n'}, {46, 'h'}, {47, 'F'}};
  struct Case {
    const char* name;
    std::function<void()> box;
    std::string step;
    int left, right, row;  // the face to look at
    std::string during;    // its attributes 50 ms after the step
  };
  const Case cases[] = {
      // Drawn back in its normal colours before the pause.
      {"message box, Enter", RunNoteBox, "Enter", 36, 41, 14, "nnhnnn\n"},
      {"message box, Esc", RunNoteBox, "Esc", 36, 41, 14, "nnhnnn\n"},
      // A cancelled prompt keeps its focused button as it was.
      {"prompt box, Esc", [] { RunAskBox(); }, "Esc", 24, 29, 13, "FFhFFF\n"},
      {"prompt box, Cancel's hotkey", [] { RunAskBox(); }, "c", 24, 29, 13, "FFhFFF\n"},
      // The close box takes the window away at once.
      {"message box, close box", RunNoteBox, "click 34,8", 36, 41, 14, "??????\n"},
  };
  for (const Case& c : cases) {
    BoxBench bench;
    const bool click = c.step.rfind("click", 0) == 0;
    // A click is taken 100 ms after its press, once the button has had time to come up.
    const int64_t taken = click ? 1100 : 1000;
    support::ScriptSteps(bench.s.host, {c.step});
    bench.Capture(taken + 50);
    SCOPED_TRACE(c.name);
    EXPECT_FALSE(bench.Run(c.box).stalled);
    EXPECT_TRUE(AttributeLettersAre(bench.captured, c.left, c.row, c.right, c.row, legend, c.during));
    EXPECT_TRUE(AttributeLettersAre(bench.s.pc, c.left, c.row, c.right, c.row, legend, "??????\n")) << "gone after";
  }
}

TEST(BoxesHeap, ALineThatDoesNotFitIsTheRunTimesHeapErrorAndAWindowThatDoesNotFitTheWindowsError) {
  struct Case {
    const char* name;
    uint32_t keep;  // bytes left once the box has its window object
    const char* output;
    int exitCode;
  };
  const Case cases[] = {
      {"a line", 8, "Runtime error 203: heap overflow\r\n", 203},
      // Room for the lines and the control list, not for what the window covers.
      {"the saved cells", 240, "ZorEDU error: Not enough memory to create window\r\n", 0},
  };
  for (const Case& c : cases) {
    BoxBench bench;
    const auto result = bench.Run([&] {
      MessageBox box;
      box.Create(1, " Note ");
      rt::GetMem(rt::MaxAvail() - c.keep);
      box.AddLine("a line of text");
      box.Run();
    });
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_EQ(bench.s.host.Output(), c.output);
  }
}

}  // namespace
