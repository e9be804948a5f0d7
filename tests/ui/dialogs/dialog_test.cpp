#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/startup.h"
#include "rt/heap.h"
#include "support/dialog_script.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/dialogs/button.h"
#include "ui/dialogs/dialog.h"
#include "ui/dialogs/dialog_keys.h"
#include "ui/dialogs/key_control.h"
#include "ui/input/key_input.h"
#include "ui/input/mouse_input.h"
#include "ui/look/input_colours.h"
#include "ui/screen/screen.h"
#include "ui/windows/movable_window.h"

namespace {

using support::AttributeLetters;
using support::AttributeLettersAre;
using support::GlyphPictureIs;
using support::Lines;

pc::MachineConfig Config(pc::Adapter adapter = pc::Adapter::VgaColour) {
  pc::MachineConfig config;
  config.adapter = adapter;
  return config;
}

// A started PC with a blank screen and the mouse pointer parked in the top-right corner, away
// from every dialog of these tests, and a dialog whose window is (20, 5)..(60, 12): interior
// columns 21 to 59, rows 6 to 11.
struct DialogBench {
  explicit DialogBench(const pc::MachineConfig& config = Config(), uint8_t style = 1) : s(config) {
    StartUp();
    MainScreen.Clear(0x07, ' ');
    s.pc.MouseMoveTo(79 * 8, 0);
    dialog.Create();
    dialog.Window().SetFrame(20, 5, 60, 12, style);
  }

  // Runs the dialog on the script given so far, which it should not outlast.
  uint8_t Process() {
    uint8_t code = 0;
    const auto result = s.Run([&] { code = dialog.Process(); });
    EXPECT_FALSE(result.stalled) << "the dialog did not end";
    return code;
  }

  // Draws on the PC, as the dialog does inside a run.
  void Draw(const std::function<void()>& drawing) { EXPECT_FALSE(s.Run(drawing).stalled); }

  support::Session s;
  Dialog dialog;
};

TEST(DialogFilter, MakesThePointerCellAnInteriorCellForEachFrameStyle) {
  struct Case {
    uint8_t style;
    uint16_t key;
    uint8_t column, row;
    uint8_t interiorColumn, interiorRow;
  };
  const Case cases[] = {
      {1, 'x', 21, 6, 1, 1},
      {1, 'x', 59, 11, 39, 6},
      {1, MouseLeft, 30, 8, 10, 3},
      {1, 'x', 20, 9, 0, 4},
      {1, 'x', 19, 9, 0, 0},
      {1, 'x', 30, 4, 0, 0},
      {1, KeyWindowMoved, 30, 8, 0, 0},
      {0, 'x', 20, 5, 1, 1},
      {0, 'x', 30, 8, 11, 4},
      // The header bar's interior starts one column in and three rows down, like its writing area.
      {6, 'x', 21, 8, 1, 1},
      {6, 'x', 30, 7, 10, 0},
  };
  for (const Case& c : cases) {
    DialogBench bench(Config(), c.style);
    uint16_t key = c.key;
    uint8_t column = c.column, row = c.row;
    bench.dialog.FilterEvent(key, column, row);
    SCOPED_TRACE(::testing::Message() << "style " << int{c.style} << " key " << c.key << " at " << int{c.column} << ","
                                      << int{c.row});
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(column, c.interiorColumn);
    EXPECT_EQ(row, c.interiorRow);
  }
}

// A focused and a normal button on a colour display, on the window's body.
TEST(DialogButton, HasAFaceWithItsHotkeyMarkedAndAHalfBlockShadowOnWhatLiesUnderIt) {
  DialogBench bench;
  Button ok(3, 2, "  ~O~K  ", 3), cancel(14, 2, " ~C~ancel ", 4);
  bench.Draw([&] {
    bench.dialog.ShowWindow();
    MainScreen.SetAttributes(15, 3, 30, 3, 0x1E);
    ok.Draw(StateFocused);
    cancel.Draw(StateNormal);
  });
  EXPECT_TRUE(GlyphPictureIs(bench.s.pc, 22, 7, 43, 8, Lines({"   OK  ▄     Cancel ▄ ", "  ▀▀▀▀▀▀     ▀▀▀▀▀▀▀▀ "})));
  const std::map<uint8_t, char> legend = {{79, '.'},   {47, 'F'},   {46, 'h'},  {32, 'n'},
                                          {0x40, 's'}, {0x10, 'b'}, {0x1E, ':'}};
  EXPECT_TRUE(AttributeLettersAre(bench.s.pc, 22, 7, 43, 8, legend,
                                  Lines({".FFhFFFs....nhnnnnnnb.", "..ssssss.....bbbbbbbb:"})));
  // The cursor stands in the middle of the focused face.
  const pc::Frame frame = bench.s.pc.MakeFrame();
  EXPECT_EQ(frame.cursor.column + 1, 25);
  EXPECT_EQ(frame.cursor.row + 1, 7);
}

TEST(DialogButton, ShowsInTheMonochromeSetWithADarkGreyShadow) {
  DialogBench bench(Config(pc::Adapter::VgaMono));
  Button ok(3, 2, "  ~O~K  ", 3);
  const std::map<uint8_t, char> legend = {{112, '.'}, {7, 'n'}, {15, 'h'}, {0x78, 's'}};
  bench.Draw([&] {
    bench.dialog.ShowWindow();
    ok.Draw(StateNormal);
  });
  EXPECT_TRUE(AttributeLettersAre(bench.s.pc, 22, 7, 30, 8, legend, Lines({".nnhnnns.", "..ssssss."})));
  bench.Draw([&] { ok.Draw(StateFocused); });
  EXPECT_TRUE(AttributeLettersAre(bench.s.pc, 22, 7, 30, 8, legend, Lines({".hhhhhhs.", "..ssssss."})));
}

// Three buttons and the dialog keys. Faces on interior row 3 (screen row 8): OK at columns 23
// to 28, Bravo at 34 to 40, Quit (a cancelling button) at 46 to 51; the window's interior text
// row 7 holds none.
struct ThreeButtons : DialogBench {
  ThreeButtons() {
    dialog.ShowWindow();
    ok.SetHotkey('O');
    bravo.SetHotkey('B');
    quit.SetHotkey('Q');
    for (Control* control : std::vector<Control*>{&ok, &bravo, &quit, &keys}) dialog.Add(*control);
  }

  void Script(const std::vector<std::string>& steps) { support::ScriptSteps(s.host, steps); }

  // The buttons drawn focused (their first cell in the focused text colour), as digits.
  int Focused() {
    static constexpr int kFirstColumn[] = {0, 23, 34, 46};
    const std::map<uint8_t, char> legend = {{InputColours.ButtonColours().focusedText, 'F'}};
    int focused = 0;
    for (int i = 1; i <= 3; ++i)
      if (AttributeLetters(s.pc, kFirstColumn[i], 8, kFirstColumn[i], 8, legend) == "F\n") focused = focused * 10 + i;
    return focused;
  }

  Button ok{3, 3, "  ~O~K  ", 9}, bravo{14, 3, " ~B~ravo ", 10}, quit{26, 3, " ~Q~uit ", CodeCancel};
  DialogKeys keys;
};

TEST(DialogProcess, KeysAndClicksChooseButtonsAndMoveTheFocus) {
  struct Case {
    std::vector<std::string> script;
    uint8_t code;
    int focusedAfter;  // a cancelled run leaves its current button focused
  };
  const Case cases[] = {
      {{"Enter"}, 9, 0},
      {{"Tab", "Enter"}, 10, 0},
      {{"Tab", "Tab", "Tab", "Enter"}, 9, 0},
      {{"Shift+Tab", "Shift+Tab", "Enter"}, 10, 0},
      {{"b"}, 10, 0},
      {{"B"}, 10, 0},
      {{"Tab", "o"}, 9, 0},
      {{"Alt+b", "Enter"}, 9, 0},
      {{"F10"}, CodeDone, 0},
      {{"Esc"}, CodeCancel, 1},
      {{"Tab", "Esc"}, CodeCancel, 2},
      // A cancelling button ends the run without taking the focus.
      {{"q"}, CodeCancel, 1},
      {{"click 48,8"}, CodeCancel, 1},
      {{"click 37,8"}, 10, 0},
      {{"click 25,8"}, 9, 0},
      {{"double 37,8", "Enter"}, 10, 0},
      {{"double 25,8", "Tab", "Enter"}, 10, 0},
      {{"right 37,8", "click 30,7", "click 70,8", "Up", "Left", "x", "Enter"}, 9, 0},
  };
  for (const Case& c : cases) {
    ThreeButtons bench;
    bench.Script(c.script);
    SCOPED_TRACE(::testing::PrintToString(c.script));
    EXPECT_EQ(bench.Process(), c.code);
    EXPECT_EQ(bench.Focused(), c.focusedAfter);
    EXPECT_FALSE(DialogCancelPending);
  }
}

// Writes down what the engine asks of it, and answers as told.
class Probe : public Control {
 public:
  Probe(char name, std::vector<std::string>& log, bool active, uint16_t hotkey, uint8_t enterAnswer = 0)
      : Control(128, 128, 128, 128, active), name_(name), log_(log), enterAnswer_(enterAnswer) {
    SetHotkey(hotkey);
  }
  bool refuseLeave = false;

  bool CanFocus() override { return Active(); }
  bool HotkeyMatch(uint16_t key) override { return key == Hotkey(); }
  void Draw(DrawState state) override { Note("Draw" + std::to_string(state)); }
  uint8_t Enter(uint16_t key, uint8_t, uint8_t) override {
    Note("Enter" + std::to_string(key) + (MouseInput.Visible() ? "" : " hidden"));
    return enterAnswer_;
  }
  bool Leave() override {
    Note(refuseLeave ? "Leave refused" : "Leave");
    return !refuseLeave;
  }

 private:
  void Note(const std::string& what) { log_.push_back(std::string(1, name_) + "." + what); }
  char name_;
  std::vector<std::string>& log_;
  uint8_t enterAnswer_;
};

TEST(DialogProcess, StartsOnTheFirstFocusableControlAndLeavesTheOldOneBeforeEnteringTheNew) {
  DialogBench bench;
  std::vector<std::string> log;
  Probe k('k', log, false, 'K'), a('a', log, true, 'A'), b('b', log, true, 'B', 9);
  for (Control* control : std::vector<Control*>{&k, &a, &b}) bench.dialog.Add(*control);
  bench.dialog.ShowWindow();
  MouseInput.Hide();  // the run shows the pointer and hides it again after
  bench.s.host.Key(1000, "b");
  EXPECT_EQ(bench.Process(), 9);
  EXPECT_EQ(log,
            (std::vector<std::string>{"k.Draw2", "a.Draw1", "b.Draw1", "a.Enter0", "a.Leave", "b.Enter98", "b.Leave"}));
  EXPECT_FALSE(MouseInput.Visible());
}

TEST(DialogProcess, AControlThatKeepsTheFocusStopsTheMoveAndARedrawDrawsEveryControl) {
  DialogBench bench;
  std::vector<std::string> log;
  Probe a('a', log, true, 'A'), b('b', log, true, 'B', 9), r('r', log, false, 'R', CodeRedraw);
  DialogKeys keys;
  for (Control* control : std::vector<Control*>{&a, &b, &r, &keys}) bench.dialog.Add(*control);
  bench.dialog.ShowWindow();
  a.refuseLeave = true;
  bench.s.host.Key(1000, "b");
  bench.s.host.Key(2000, "r");
  bench.s.host.Key(3000, "Esc");
  EXPECT_EQ(bench.Process(), CodeCancel);
  // An inactive control answers without taking the focus; a cancelled run leaves nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"a.Draw0", "b.Draw1", "r.Draw2", "a.Enter0", "a.Leave refused",
                                           "a.Leave refused"}));
  log.clear();
  a.refuseLeave = false;
  bench.s.host.Key(4000, "r");
  bench.s.host.Key(5000, "Esc");
  EXPECT_EQ(bench.Process(), CodeCancel);
  EXPECT_EQ(log, (std::vector<std::string>{"a.Draw0", "b.Draw1", "r.Draw2", "a.Enter0", "a.Leave", "r.Enter114",
                                           "a.Draw0", "b.Draw1", "r.Draw2"}));
}

TEST(DialogHeap, ARunTimeHeapErrorEndsTheProgramWhenANodeOrTheWindowDoesNotFit) {
  for (const bool windowFits : {false, true}) {
    support::Session s;
    StartUp();
    Dialog dialog;
    KeyControl escape(KeyEsc, CodeDone);
    bool created = false;
    const auto result = s.Run([&] {
      // Just room for the window object, or not even that.
      const uint32_t keep = windowFits ? static_cast<uint32_t>(sizeof(MovableWindow)) : 8;
      rt::GetMem(rt::MaxAvail() - keep);
      dialog.Create();
      created = true;
      dialog.Add(escape);
    });
    SCOPED_TRACE(windowFits ? "the window fits" : "nothing fits");
    EXPECT_EQ(created, windowFits);
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(s.host.Output(), "Runtime error 203: heap overflow\r\n");
  }
}

}  // namespace
