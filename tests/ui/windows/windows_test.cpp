/*
 * Drives FramedWindow and MovableWindow on a simulated PC: showing, hiding, closing, moving by key
 * and by pointer, and running out of memory. A window saves the cells under its frame and shadow
 * when shown, makes its interior the writing area, and gives back what it saved on Hide or
 * Destroy. Tests therefore take a ScreenState, work on a window and compare. Input is queued on
 * the host before Event lets the window read it, since one ReadEvent call can take in a whole
 * move.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/startup.h"
#include "host/run/real_run.h"
#include "pc/seam/run_program.h"
#include "rt/heap.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/input/key_input.h"
#include "ui/input/mouse_input.h"
#include "ui/screen/screen.h"
#include "ui/windows/framed_window.h"
#include "ui/windows/movable_window.h"
#include "ui/windows/window_errors.h"

namespace {

using support::AttributeLettersAre;
using support::AttributesAre;
using support::GlyphPictureIs;
using support::Lines;
using support::PictureIs;
using support::SameCells;
using support::SameScreen;
using support::ScreenState;
using support::StateOf;

// Ints instead of the window's int8_t, so that expected frames can be written as plain numbers and
// compared as a whole.
struct FrameRect {
  int left, top, right, bottom;
  bool operator==(const FrameRect&) const = default;
};

FrameRect FrameOf(const FramedWindow& w) {
  int8_t l = 0, t = 0, r = 0, b = 0;
  uint8_t style = 0;
  w.GetFrame(l, t, r, b, style);
  return {l, t, r, b};
}

// A started PC whose screen is a pattern, with a writing area, a cursor and a cursor shape of
// its own, so that a window that gives back the wrong thing shows.
class Windows : public ::testing::Test {
 protected:
  Windows() {
    StartUp();
    support::FillWithPattern(s.pc);
    MainScreen.SetWritingArea(2, 2, 60, 20);
    MainScreen.MoveCursor(4, 3);
    MainScreen.SetCursorShape(6, 7);
    before = StateOf(s.pc);
  }

  // Create comes before SetFrame because a created window already has a frame of its own, (10, 5,
  // 70, 20), which SetFrame replaces. Coordinates have to fit int8_t, at most 127.
  void Make(MovableWindow& w, int left, int top, int right, int bottom) {
    w.Create();
    w.SetFrame(static_cast<int8_t>(left), static_cast<int8_t>(top), static_cast<int8_t>(right),
               static_cast<int8_t>(bottom), 1);
    w.SetCaption(" Test ");
  }

  // One event through the window, as its owner reads it.
  uint16_t Event(FramedWindow& w) {
    uint16_t code = 0;
    uint8_t column = 0, row = 0;
    // ReadEvent waits for input, so it is called inside Run, which reports a stall when no event
    // comes.
    const auto result = s.Run([&] { w.ReadEvent(code, column, row); });
    EXPECT_FALSE(result.stalled) << "no event came";
    return code;
  }

  // The screen that a window freshly shown at `frame` gives over the starting screen.
  ScreenState ShownAt(const FrameRect& frame) {
    // Destroy puts the cells under this window back, so the screen afterwards is as it was and
    // ShownAt can be called in the middle of a test.
    MovableWindow fresh;
    Make(fresh, frame.left, frame.top, frame.right, frame.bottom);
    fresh.Show();
    const ScreenState shown = StateOf(s.pc);
    fresh.Destroy(false);
    return shown;
  }

  support::Session s;
  // Taken at the end of the constructor; a test that changes the screen before its window comes
  // has to take it again.
  ScreenState before;
};

TEST_F(Windows, ShowDrawsShadowFrameCaptionAndCloseBoxAndHideGivesEverythingBack) {
  MainScreen.SuspendWritingArea();
  MainScreen.FillArea(1, 1, 30, 10, 0x30, '.');
  MainScreen.ResumeWritingArea();
  before = StateOf(s.pc);
  FramedWindow w;
  w.Create();
  w.SetFrame(3, 2, 20, 6, 1);
  w.SetCaption(" Ab ");
  w.Show();
  EXPECT_TRUE(GlyphPictureIs(
      s.pc, 2, 1, 23, 8,
      Lines({"......................", ".┌─[■]── Ab ──────┐...", ".│                │...", ".│                │...",
             ".│                │...", ".└────────────────┘...", "......................", "......................"})));
  // Letters for the attributes: b frame, s interior, c caption, x the close box's middle and _ the
  // shadow. The shadow changes attributes and leaves the dots; it covers two columns at the right,
  // from row 3, and one row below, from column 5.
  const std::map<uint8_t, char> legend = {{0x30, 'o'}, {76, 'b'}, {79, 's'}, {78, 'c'}, {67, 'x'}, {7, '_'}};
  EXPECT_TRUE(AttributeLettersAre(
      s.pc, 2, 1, 23, 8, legend,
      Lines({"oooooooooooooooooooooo", "obbbxbbbccccbbbbbbbooo", "obssssssssssssssssb__o", "obssssssssssssssssb__o",
             "obssssssssssssssssb__o", "obbbbbbbbbbbbbbbbbb__o", "ooo__________________o", "oooooooooooooooooooooo"})));
  EXPECT_TRUE(MouseInput.Visible());
  uint8_t l, t, r, b;
  MainScreen.GetWritingArea(l, t, r, b);
  EXPECT_EQ((std::vector<int>{l, t, r, b}), (std::vector<int>{4, 3, 19, 5}));
  // Column 16 of an interior that starts at 4 is 19, its last, so x is written and the frame in
  // column 20 stays.
  MainScreen.WriteAt(16, 1, 0x1F, "xyz!");  // relative and clipped to the interior
  EXPECT_TRUE(PictureIs(s.pc, 19, 3, 20, 3, "x\xB3\n"));

  w.Hide();
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));
  w.Hide();
  w.Destroy(false);
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));
}

TEST_F(Windows, TheSavedAreaIsTheFrameWithItsShadowClippedToTheScreen) {
  // The shadow adds 2 columns and 1 row: 15 to 67 by 10 to 21 is 53 by 12 cells. In the second
  // case no column is left at the right, so 20 by 7; in the third no row is left below, and 17 * 6
  // * 2 = 204 rounds up to 208.
  const struct {
    FrameRect frame;
    uint32_t bytes;  // of the saved cells, in the heap's 8-byte granules
  } cases[] = {
      {{15, 10, 65, 20}, 53 * 12 * 2},  // (15, 10, 67, 21)
      {{61, 5, 80, 10}, 20 * 7 * 2},    // (61, 5, 80, 11)
      {{1, 20, 15, 25}, 208},           // (1, 20, 17, 25): 204 bytes
  };
  for (const auto& c : cases) {
    const uint32_t free = rt::MaxAvail();
    MovableWindow w;
    Make(w, c.frame.left, c.frame.top, c.frame.right, c.frame.bottom);
    w.Show();
    EXPECT_EQ(free - rt::MaxAvail(), c.bytes) << c.frame.left;
    // w stands at the same frame while ShownAt draws over it and gives its cells back, so the
    // order in which the two arguments are evaluated does not matter.
    EXPECT_TRUE(SameScreen(ShownAt(c.frame), StateOf(s.pc)));
    w.Destroy(false);
    EXPECT_EQ(rt::MaxAvail(), free);
    EXPECT_TRUE(SameScreen(before, StateOf(s.pc))) << c.frame.left;
  }
}

// Nothing validates frames: one that reaches past the screen is drawn only where the screen
// is, so that no line runs on into the next rows, outside what the window saved.
TEST_F(Windows, AFrameReachingPastTheScreenDrawsOnlyOnTheScreenAndHideGivesEveryCellBack) {
  const struct {
    FrameRect frame;
    uint8_t style;
  } cases[] = {
      {{70, 5, 85, 10}, 1},   // the right side and the ends of the top and bottom lines
      {{60, 18, 90, 30}, 2},  // past the right and the bottom
      {{65, 3, 100, 9}, 6},   // the header bar, its caption centred past the edge
      {{78, 12, 95, 16}, 1},  // the close box at the edge
  };
  for (const auto& c : cases) {
    FramedWindow w;
    w.Create();
    w.SetFrame(static_cast<int8_t>(c.frame.left), static_cast<int8_t>(c.frame.top), static_cast<int8_t>(c.frame.right),
               static_cast<int8_t>(c.frame.bottom), c.style);
    w.SetCaption(" A caption of some length ");
    w.Show();
    const ScreenState shown = StateOf(s.pc);
    EXPECT_TRUE(SameCells(before.frame, shown.frame, 1, 1, c.frame.left - 1, 25)) << c.frame.left;
    w.Hide();
    EXPECT_TRUE(SameScreen(before, StateOf(s.pc))) << c.frame.left;
    w.Destroy(false);
  }
}

TEST_F(Windows, ShowingAShownWindowAgainSavesTheWindowItself) {
  MovableWindow w;
  Make(w, 10, 5, 40, 12);
  w.Show();
  const ScreenState shown = StateOf(s.pc);
  // The second Show saves cells that already hold the window. Hide puts those back, so the
  // window's picture stays although Shown is false.
  w.Show();
  w.Hide();
  EXPECT_TRUE(SameCells(shown.frame, StateOf(s.pc).frame));
  EXPECT_FALSE(w.Shown());
}

TEST_F(Windows, DestroyLeavesThePictureWhenNotErasingAndGivesBackTheSavedCells) {
  const uint32_t free = rt::MaxAvail();
  auto* w = new MovableWindow;
  EXPECT_LT(rt::MaxAvail(), free);  // the object itself takes from the heap
  w->Create();
  w->Show();
  // With true the object goes back to the heap as well, so w must not be used after this. Destroy
  // also restores the screen, as the window is still shown.
  w->Destroy(true);
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));
  EXPECT_EQ(rt::MaxAvail(), free);
}

TEST_F(Windows, TheCaptionGivesRoomToTheCloseBox) {
  // The room is right - left - 3, less 8 with the close box. A longer caption loses its end; with
  // a room of 0 none of it is drawn.
  const struct {
    int right;
    bool closeBox;
    std::string row;
  } cases[] = {
      {22, true, "┌─[■]─H─────┐"},   // room 12 - 3 - 8 = 1, centred between columns 15 and 17
      {22, false, "┌─HelloHell─┐"},  // room 12 - 3 = 9, centred between columns 11 and 21
      {21, true, "┌─[■]──────┐"},    // no room at all
  };
  for (const auto& c : cases) {
    FramedWindow w;
    w.Create();
    w.SetFrame(10, 5, static_cast<int8_t>(c.right), 8, 1);
    w.SetCaption("HelloHelloHello");
    w.SetCloseBox(c.closeBox);
    w.Show();
    EXPECT_TRUE(GlyphPictureIs(s.pc, 10, 5, c.right, 5, c.row + "\n"));
    w.Destroy(false);
  }
}

TEST_F(Windows, TheFrameStyleDecidesTheCloseBoxAndTheInterior) {
  // Style 0 has no border and its interior is the whole frame. Styles 1, 2 and 7 take one cell on
  // each side; style 6 takes three rows at the top and none at the bottom. Styles 0 and 7 come
  // without a close box, and in the others its middle is column 13, left + 3.
  const struct {
    uint8_t style;
    std::string topLeft;  // columns 10 to 14 of the top row
    std::vector<int> interior;
  } cases[] = {
      {0, "     ", {10, 5, 30, 12}}, {1, "┌─[■]", {11, 6, 29, 11}}, {2, "╔═[■]", {11, 6, 29, 11}},
      {6, "▀▀▀■▀", {11, 8, 29, 12}}, {7, "•••••", {11, 6, 29, 11}},
  };
  for (const auto& c : cases) {
    FramedWindow w;
    w.Create();
    w.SetFrame(10, 5, 30, 12, c.style);
    w.Show();
    EXPECT_TRUE(GlyphPictureIs(s.pc, 10, 5, 14, 5, c.topLeft + "\n")) << int{c.style};
    uint8_t l, t, r, b;
    MainScreen.GetWritingArea(l, t, r, b);
    EXPECT_EQ((std::vector<int>{l, t, r, b}), c.interior) << int{c.style};
    w.Destroy(false);
    EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));
  }
}

TEST_F(Windows, SetColoursLeavesAColourOfZeroAsItWas) {
  FramedWindow w;
  w.Create();
  w.SetFrame(10, 5, 30, 12, 1);
  // The second value colours the interior and the fourth the close box's middle, in column 13; the
  // frame keeps 4C.
  w.SetColours(0, 0x1F, 0, 0x1A);
  EXPECT_EQ(w.GetBodyColour(), 0x1F);
  w.Show();
  EXPECT_TRUE(AttributesAre(s.pc, 10, 5, 13, 6, "4C4C4C1A\n4C1F1F1F\n"));
  w.Destroy(false);
}

TEST_F(Windows, AFramedWindowClosesOnlyByALeftClickOnItsCloseBox) {
  FramedWindow w;
  w.Create();
  w.SetFrame(10, 5, 40, 12, 1);
  w.Show();
  const ScreenState shown = StateOf(s.pc);
  s.host.Key(100, "Ctrl+F5");
  EXPECT_EQ(Event(w), KeyCtrlF5);
  s.host.Click(1000, 20, 5);
  EXPECT_EQ(Event(w), MouseLeft);
  s.host.MouseMove(2000, 13, 5);
  s.host.MouseButtons(2000, 2);
  s.host.MouseButtons(2030, 0);
  EXPECT_EQ(Event(w), MouseRight);
  EXPECT_TRUE(SameScreen(shown, StateOf(s.pc)));

  // ReadEvent itself hides the window before it returns the code, so the owner has no Hide to
  // call.
  s.host.Click(3000, 13, 5);
  EXPECT_EQ(Event(w), KeyWindowClose);
  EXPECT_FALSE(w.Shown());
  MouseInput.Hide();  // it was hidden before the window came
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));
  w.Destroy(false);
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));
}

TEST_F(Windows, AClickOnTheCloseBoxPlaceDragsWhenTheCloseBoxIsOff) {
  MovableWindow w;
  Make(w, 10, 5, 40, 12);
  w.SetCloseBox(false);
  w.Show();
  const ScreenState shown = StateOf(s.pc);
  // Click presses and releases at once. The press starts a drag, the release ends it, and the
  // owner hears of a move even though the frame did not change.
  s.host.Click(1000, 13, 5);
  EXPECT_EQ(Event(w), KeyWindowMoved);
  EXPECT_TRUE(w.Shown());
  EXPECT_TRUE(SameScreen(shown, StateOf(s.pc)));  // let go at once: same place, shadow back
  s.host.Click(2000, 41, 5);                      // beside the top line
  EXPECT_EQ(Event(w), MouseLeft);
  s.host.Click(3000, 20, 6);  // below it
  EXPECT_EQ(Event(w), MouseLeft);
  w.Destroy(false);
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));

  MovableWindow closing;
  Make(closing, 10, 5, 40, 12);
  closing.Show();
  s.host.Click(4000, 13, 5);
  EXPECT_EQ(Event(closing), KeyWindowClose);
  EXPECT_FALSE(closing.Shown());
  closing.Destroy(false);
}

TEST_F(Windows, TheMoveKeyMovesTheWindowWithTheArrowsUntilEnterOrEsc) {
  // Esc ends a move just as Enter does and keeps the new place. The steps add up to +2 columns and
  // +1 row, so (15, 10) becomes (17, 11), and the owner receives the move key after the move is
  // over.
  for (const char* end : {"Enter", "Esc"}) {
    MovableWindow w;
    Make(w, 15, 10, 65, 20);
    w.Show();
    s.host.Key(100, "Ctrl+F5");
    s.host.Type(200, "x");  // not an arrow: no step
    for (const char* key : {"Right", "Right", "Down", "Down", "Up", "Left", "Right"}) s.host.Key(300, key);
    s.host.Key(400, end);
    EXPECT_EQ(Event(w), KeyCtrlF5) << end;
    EXPECT_EQ(FrameOf(w), (FrameRect{17, 11, 67, 21})) << end;
    const ScreenState moved = StateOf(s.pc);
    w.Destroy(false);
    EXPECT_TRUE(SameScreen(before, StateOf(s.pc))) << end;
    EXPECT_TRUE(SameScreen(ShownAt({17, 11, 67, 21}), moved)) << end;
  }
}

TEST_F(Windows, KeyboardMovesStopAtTheMoveBoundsAxisByAxis) {
  MovableWindow w;
  Make(w, 61, 5, 80, 10);
  w.Show();
  s.host.Key(100, "Ctrl+F5");
  // Right is refused since the frame already ends in column 80, but the Down in between still
  // counts. The shadow does not count for the bounds.
  for (const char* key : {"Right", "Down", "Right"}) s.host.Key(200, key);
  s.host.Key(300, "Enter");
  EXPECT_EQ(Event(w), KeyCtrlF5);
  EXPECT_EQ(FrameOf(w), (FrameRect{61, 6, 80, 11}));
  EXPECT_TRUE(SameScreen(ShownAt({61, 6, 80, 11}), StateOf(s.pc)));  // the shadow clipped at the side
  w.Destroy(false);
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));

  MovableWindow bounded;
  Make(bounded, 10, 3, 30, 8);
  bounded.SetMoveBounds(10, 3, 31, 22);
  bounded.Show();
  s.host.Key(1000, "Ctrl+F5");
  // Left and Up are refused at the start, the first Right brings the frame to column 31 and the
  // second is refused, then Down takes rows 3 to 8 to 4 to 9.
  for (const char* key : {"Left", "Up", "Right", "Right", "Down"}) s.host.Key(1100, key);
  s.host.Key(1200, "Esc");
  EXPECT_EQ(Event(bounded), KeyCtrlF5);
  EXPECT_EQ(FrameOf(bounded), (FrameRect{11, 4, 31, 9}));
  bounded.Destroy(false);
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));
}

TEST_F(Windows, DraggingTheTopLineMovesTheWindowWithThePointer) {
  MovableWindow w;
  Make(w, 15, 10, 65, 20);
  w.Show();
  s.host.MouseMove(1000, 30, 10);
  s.host.MouseButtons(1000, 1);
  s.host.MouseMove(1200, 33, 11);
  s.host.MouseMove(1300, 25, 14);
  s.host.MouseMove(1400, 95, 2);  // far right and up: refused on the right, the rows still move
  s.host.MouseMove(1500, 20, 3);
  s.host.MouseButtons(1600, 0);
  EXPECT_EQ(Event(w), KeyWindowMoved);
  // Left is 15 + 3 - 8 = 10, the last two sideways moves adding nothing; top is 10 + 1 + 3 - 12 +
  // 1 = 3. A frame that kept its first distance of 15 columns from the pointer would end with left
  // at 5.
  EXPECT_EQ(FrameOf(w), (FrameRect{10, 3, 60, 13}));
  const ScreenState moved = StateOf(s.pc);
  w.Destroy(false);
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));
  EXPECT_TRUE(SameScreen(ShownAt({10, 3, 60, 13}), moved));
}

TEST(WindowMemory, TooLittleForTheSavedCellsEndsTheProgramWithTheWindowError) {
  pc::MachineConfig config;
  // The cells to save take 63 * 17 * 2 = 2142 bytes, more than this heap holds.
  config.heapBytes = 2000;
  support::Session s(config);
  const auto result = s.Run([] {
    StartUp();
    MovableWindow w;
    w.Create();  // (10, 5, 70, 20): 63 x 17 cells to save
    w.Show();
  });
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(s.host.Output(), "ZorEDU error: Not enough memory to create window\r\n");
}

// A screen with a title bar, over which a fatal error's line would be written.
void StartUnderATitle() {
  StartUp();
  MainScreen.WriteAt(1, 1, 0x1F, std::string(70, ' ') + "Title bar ");
}

// Both fatal errors of the layer end the run alike: on a real host only their line is left,
// not the last screen with the line written over its title.
TEST(WindowMemory, TheWindowErrorEndsTheRunAsTheScreenErrorDoes) {
  const struct {
    uint32_t heapBytes;
    pc::Program program;
    std::string line;
  } cases[] = {
      {3999,
       [] {
         StartUnderATitle();
         Screen off;
         off.Init();
         off.Create(80, 25, 2);
       },
       "zizOVUV error: Not enough memory to initialize screen"},
      {2000,
       [] {
         StartUnderATitle();
         MovableWindow w;
         w.Create();
         w.Show();
       },
       "ZorEDU error: Not enough memory to create window"},
  };
  for (const auto& c : cases) {
    pc::MachineConfig config;
    config.heapBytes = c.heapBytes;
    headless::HeadlessHost machineHost;
    host::RunEnd end;
    end.program = pc::RunProgram(machineHost, config, c.program);
    // The exit code is 0 for a fatal end too, so the flag has to mark it.
    EXPECT_TRUE(end.program->fatal) << c.line;
    EXPECT_EQ(end.program->code, 0) << c.line;
    EXPECT_EQ(host::TextAfter(end, machineHost.Output(), false), c.line + "\n");
  }
}

TEST_F(Windows, AMoveWithoutRoomForTheWindowAndAScreenCopyIsRefusedWithTheErrorBeep) {
  MovableWindow w;
  Make(w, 15, 10, 65, 20);
  w.Show();
  const ScreenState shown = StateOf(s.pc);
  // The window's 51 by 11 cells and a copy of the full screen have to fit at the same time.
  const uint32_t need = 51 * 11 * 2 + 80 * 25 * 2;  // 5122
  const uint32_t spare = rt::MaxAvail();
  // Leaves 5120 bytes, 2 too few.
  uint8_t* taken = rt::GetMem(spare - 5120);
  ASSERT_LT(rt::MaxAvail(), need);
  s.host.Key(100, "Ctrl+F5");
  s.host.Key(110, "Right");
  EXPECT_EQ(Event(w), KeyCtrlF5);
  EXPECT_TRUE(SameScreen(shown, StateOf(s.pc)));
  const auto& beeps = s.host.SpeakerEvents();
  // Two tones make three events, the last one, at 0 hertz, ending the sound.
  ASSERT_EQ(beeps.size(), 3u);
  EXPECT_NEAR(beeps[0].hertz, 800, 1);
  EXPECT_NEAR(beeps[1].hertz, 600, 1);
  EXPECT_EQ(beeps[1].at - beeps[0].at, 150'000);
  EXPECT_EQ(beeps[2].hertz, 0);
  EXPECT_EQ(beeps[2].at - beeps[1].at, 100'000);
  EXPECT_EQ(Event(w), KeyRight);  // left for the owner, not taken as a step
  EXPECT_EQ(FrameOf(w), (FrameRect{15, 10, 65, 20}));

  rt::FreeMem(taken, spare - 5120);
  // The heap deals in 8-byte granules: 1122 rounds up to 1128, and with 4000 that is exactly the
  // 5128 left here.
  taken = rt::GetMem(spare - 5128);  // just enough
  s.host.Key(1000, "Ctrl+F5");
  s.host.Key(1010, "Left");
  s.host.Key(1020, "Enter");
  EXPECT_EQ(Event(w), KeyCtrlF5);
  EXPECT_EQ(FrameOf(w), (FrameRect{14, 10, 64, 20}));
  EXPECT_EQ(s.host.SpeakerEvents().size(), 3u);
  w.Destroy(false);
  EXPECT_TRUE(SameScreen(before, StateOf(s.pc)));
  rt::FreeMem(taken, spare - 5128);
}

}  // namespace
