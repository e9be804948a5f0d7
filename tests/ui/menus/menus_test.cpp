#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/startup.h"
#include "rt/heap.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/input/mouse_input.h"
#include "ui/menus/menu.h"
#include "ui/menus/menu_layout.h"
#include "ui/screen/screen.h"
#include "ui/windows/movable_window.h"

namespace {

using support::AttributeLettersAre;
using support::GlyphPictureIs;
using support::Lines;
using support::Picture;
using support::PictureIs;
using support::SameCells;
using support::SameScreen;
using support::ScreenState;
using support::StateOf;

constexpr uint8_t kBackground = 0x2A;  // light green on green
constexpr uint8_t kBar = 0x70;         // the bottom row, where descriptions go
constexpr uint8_t kLeftButton = 1;

std::string Repeat(const std::string& s, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += s;
  return out;
}

// The colours of a menu made with the colour look defaults.
const std::map<uint8_t, char> kLegend = {{kBackground, '.'}, {0x07, 's'}, {23, 'b'}, {31, 't'},
                                         {30, 'h'},          {79, 'T'},   {78, 'H'}, {kBar, '='}};

// A started PC with a dotted background and a bar on the bottom row, and a file menu:
//   1 (empty)  2 ~O~pen  3 -  4 ~S~ave as (code 7)  5 =  6 E~x~it (code 99)  7 (empty)
// Its window is (10, 3)..(23, 11) in style 1 without a close box; descriptions go to (5, 25).
struct MenuPc {
  explicit MenuPc(const pc::MachineConfig& config = {}) : s(config) {
    StartUp();
    MainScreen.Clear(kBackground, '.');
    MainScreen.FillArea(1, 25, 80, 25, kBar, ' ');
  }
  ~MenuPc() { menu.Done(); }

  void MakeFileMenu(bool closeBox = false) {
    menu.Init();
    menu.Add("");
    menu.AddItem("~O~pen", 0, 'O', "Open a file", nullptr);
    menu.Add("-");
    menu.AddItem("~S~ave as", 7, 'S', "Save it", nullptr);
    menu.Add("=");
    menu.AddItem("E~x~it", 99, 'X', "Leave the program", nullptr);
    menu.Add("");
    menu.SetPosition(10, 3);
    menu.SetDescriptionAt(5, 25);
    menu.SetStyleAndTitle(1, " File ");
    menu.Window()->SetCloseBox(closeBox);
  }

  // Virtual milliseconds from now.
  int64_t At(int64_t ms) { return s.host.Now() / 1000 + ms; }
  void Keys(const std::vector<std::string>& names) {
    int64_t t = At(10);
    for (const std::string& name : names) s.host.Key(t += 10, name);
  }
  // Runs `during` while the menu waits, `ms` from now.
  void WhileWaiting(int64_t ms, const std::function<void()>& during) {
    s.host.Call(At(ms), [during](pc::Pc&) { during(); });
  }
  // One Activate through the script given so far.
  int Activate() {
    int result = -1;
    const auto run = s.Run([&] { result = menu.Activate(); });
    EXPECT_FALSE(run.stalled) << "the menu still waits";
    return result;
  }

  support::Session s;
  Menu menu;
};

pc::MachineConfig Monochrome() {
  pc::MachineConfig config;
  config.adapter = pc::Adapter::Mda;
  return config;
}

class MenuTest : public ::testing::Test, public MenuPc {};

TEST(MenuLayout, TheWindowFitsTheWidestTextItsMarginsMarksAndFrame) {
  const struct {
    uint8_t widest, margin;
    bool leftMark, rightMark;
    uint8_t count, style;
    int width, height;
  } cases[] = {
      {9, 2, false, false, 6, 1, 15, 8},   // the main menu's: 9 columns of text in a single frame
      {9, 2, true, true, 6, 1, 17, 8},     // marks beside the highlight
      {9, 2, false, false, 6, 0, 13, 6},   // a blank border takes no cells of its own
      {9, 2, false, false, 6, 6, 15, 10},  // the header bar's three rows and the bottom row
      {9, 2, false, false, 6, 200, 15, 8}, {0, 0, false, false, 0, 2, 2, 2},
  };
  for (const auto& c : cases) {
    const MenuWindowSize size = MenuSizeFor(c.widest, c.margin, c.leftMark, c.rightMark, c.count, c.style);
    EXPECT_EQ(size.width, c.width) << static_cast<int>(c.style) << c.leftMark;
    EXPECT_EQ(size.height, c.height) << static_cast<int>(c.style) << c.leftMark;
  }

  const struct {
    uint8_t position;
    int size, screen, start;
  } places[] = {
      {0, 15, 80, 32},  {0, 16, 80, 32},  {0, 8, 25, 8},  {4, 8, 25, 4},
      {65, 15, 80, 65}, {66, 15, 80, 65},  // the window is pulled back as soon as position + size passes 80
      {20, 8, 25, 17},  {0, 89, 80, 1},   {3, 89, 80, 1},  // wider than the screen: from the first column
  };
  for (const auto& p : places)
    EXPECT_EQ(MenuWindowStart(p.position, p.size, p.screen), p.start) << static_cast<int>(p.position) << " " << p.size;
}

TEST(MenuLayout, CellsInsideTheFrameLieOnTheLineOfTheirRow) {
  const struct {
    uint8_t style;
    int column, row, line;
  } cases[] = {
      {1, 11, 4, 1},  {1, 22, 10, 7}, {1, 10, 5, 0}, {1, 23, 5, 0},  {1, 15, 3, 0}, {1, 15, 11, 0}, {0, 10, 3, 1},
      {0, 23, 11, 9}, {0, 24, 5, 0},  {6, 11, 6, 1}, {6, 15, 10, 5}, {6, 15, 5, 0}, {6, 15, 11, 0}, {6, 10, 7, 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MenuLineAt(10, 3, 23, 11, c.style, c.column, c.row), c.line)
        << static_cast<int>(c.style) << " at " << c.column << "," << c.row;
}

TEST_F(MenuTest, AddsCutTextsMarkLinesAndMeasureTheVisibleWidth) {
  menu.Init();
  EXPECT_EQ(menu.ActiveItem(), 0);
  menu.Add("");
  EXPECT_EQ(menu.ActiveItem(), 1);  // the first item added, even an empty one
  menu.Add("~L~ong ~n~ame");
  EXPECT_EQ(menu.Widest(), 9);  // the marks take no column
  menu.AddItem("Short", 0, 0, "", nullptr);
  EXPECT_EQ(menu.Widest(), 9);
  menu.AddItem("~L~onger one", 5, 'L', std::string(90, 'd'), nullptr);
  EXPECT_EQ(menu.Widest(), 10 + 1);  // one column kept for the sub-menu mark
  menu.Add(std::string(90, 't'));
  menu.Add("-");
  menu.Add("=");
  ASSERT_EQ(menu.Count(), 7);
  EXPECT_EQ(menu.Widest(), 80);
  EXPECT_EQ(menu.Item(4)->description.View(), std::string(80, 'd'));
  EXPECT_EQ(menu.Item(4)->code, 5);
  EXPECT_EQ(menu.Item(4)->hotKey, 'L');
  EXPECT_EQ(menu.Item(5)->text.View(), std::string(80, 't'));
  const std::vector<bool> selectable = {false, true, true, true, true, false, false};
  for (uint8_t n = 1; n <= 7; ++n) EXPECT_EQ(menu.Item(n)->selectable, selectable[n - 1u]) << int{n};
  EXPECT_EQ(menu.Item(0), nullptr);
  EXPECT_EQ(menu.Item(8), nullptr);

  for (const int n : {0, 8, 255}) {
    menu.SetActive(static_cast<uint8_t>(n));
    EXPECT_EQ(menu.ActiveItem(), 1) << n;
  }
  menu.SetActive(6);  // any existing line, selectable or not
  EXPECT_EQ(menu.ActiveItem(), 6);

  while (menu.Count() < 255) menu.Add("x");
  menu.Add("one too many");
  EXPECT_EQ(menu.Count(), 255);
  EXPECT_EQ(menu.Item(255)->text.View(), "x");
}

// Leaves the heap with one free block of `bytes` (a multiple of 8).
void LeaveOneFreeBlock(uint32_t bytes) {
  uint8_t* kept = rt::GetMem(bytes);
  while (rt::MaxAvail() > 0) rt::GetMem(rt::MaxAvail());
  rt::FreeMem(kept, bytes);
}

TEST_F(MenuTest, AddsThatTheHeapCannotTakeAreSkippedWholeAndNothingEnds) {
  menu.Init();
  menu.AddItem("First", 1, 0, "Kept", nullptr);
  // "About" needs 5 + 22 = 27 bytes: 24 are too few, 32 take its record and text.
  LeaveOneFreeBlock(24);
  menu.Add("About");
  menu.AddItem("About", 2, 'A', "", nullptr);
  EXPECT_EQ(menu.Count(), 1);
  EXPECT_EQ(menu.Widest(), 6);
  EXPECT_EQ(rt::MaxAvail(), 24u);
  // "Hi" passes the 24-byte test, but its record and text take two granules each: skipped too.
  menu.Add("Hi");
  EXPECT_EQ(menu.Count(), 1);
  EXPECT_EQ(rt::MaxAvail(), 24u);

  rt::GetMem(8);
  menu.Add("");  // even an empty line takes its record and the 22 bytes' test
  EXPECT_EQ(menu.Count(), 1);
  EXPECT_EQ(rt::MaxAvail(), 16u);
}

TEST_F(MenuTest, ADescriptionThatDoesNotFitIsLeftOutAndTheItemStays) {
  menu.Init();
  LeaveOneFreeBlock(32);  // the record and the text of "Quit", nothing more
  menu.AddItem("Quit", 99, 'Q', "Return to your operating system.", nullptr);
  ASSERT_EQ(menu.Count(), 1);
  EXPECT_EQ(menu.Item(1)->code, 99);
  EXPECT_TRUE(menu.Item(1)->description.Empty());
  EXPECT_EQ(menu.Widest(), 5);
}

TEST_F(MenuTest, DoneGivesBackEveryByteItTook) {
  const uint32_t before = rt::MemAvail();
  MakeFileMenu();
  Keys({"Enter"});
  Activate();
  menu.Done();
  EXPECT_EQ(rt::MemAvail(), before);
  EXPECT_EQ(menu.Count(), 0);
}

TEST_F(MenuTest, TheMenuShowsItsLinesInAFrameWithTheHighlightAndItsDescription) {
  MakeFileMenu();
  menu.SetActive(1);  // not selectable: the highlight starts on the first item that is
  pc::Frame shown;
  WhileWaiting(5, [&] { shown = s.pc.MakeFrame(); });
  Keys({"Esc"});
  Activate();

  EXPECT_TRUE(GlyphPictureIs(s.pc, 9, 2, 26, 13,
                             Lines({
                                 "..................",
                                 ".┌─── File ───┐...",
                                 ".│            │...",
                                 ".│  Open      │...",
                                 ".├────────────┤...",
                                 ".│  Save as   │...",
                                 ".╞────────────╡...",
                                 ".│  Exit      │...",
                                 ".│            │...",
                                 ".└────────────┘...",
                                 "..................",
                                 "..................",
                             })))
      << "the menu stays on the screen between passes";
  EXPECT_TRUE(PictureIs(shown, 1, 25, 20, 25, "    Open a file     \n"));
  EXPECT_TRUE(PictureIs(s.pc, 1, 25, 20, 25, std::string(20, ' ') + "\n")) << "leaving erases the description";
  EXPECT_TRUE(support::AttributesAre(s.pc, 1, 25, 16, 25, Repeat("70", 16) + "\n"));

  const std::string t12 = Repeat("t", 12), b12 = Repeat("b", 12);
  EXPECT_TRUE(AttributeLettersAre(s.pc, 9, 2, 26, 13, kLegend,
                                  Lines({
                                      "..................",
                                      ".bbbbhhhhhhbbbb...",
                                      ".b" + t12 + "bss.",
                                      ".bttHTTT" + Repeat("t", 6) + "bss.",  // Open, highlighted
                                      ".b" + b12 + "bss.",
                                      ".btth" + Repeat("t", 9) + "bss.",  // Save as
                                      ".b" + b12 + "bss.",
                                      ".bttth" + Repeat("t", 8) + "bss.",  // Exit
                                      ".b" + t12 + "bss.",
                                      ".b" + b12 + "bss.",
                                      "..." + Repeat("s", 14) + ".",
                                      "..................",
                                  })));
  EXPECT_EQ(menu.ActiveItem(), 2);
  EXPECT_TRUE(shown.cursor.hidden);
  EXPECT_EQ(shown.cursor.column, 12);  // on the highlighted text at (13, 5)
  EXPECT_EQ(shown.cursor.row, 4);
}

TEST(MenuKeys, TheHighlightWrapsAndSkipsLinesThatCannotBeChosen) {
  // From Open: the code chosen with Enter after the keys (Open has code 0 and answers its number).
  const struct {
    std::vector<std::string> keys;
    int chosen;
  } cases[] = {
      {{}, 2},
      {{"Down"}, 7},
      {{"Down", "Down"}, 99},
      {{"Down", "Down", "Down"}, 2},  // past the empty last line, round to the top
      {{"Up"}, 99},                   // round the empty first line to the bottom
      {{"Up", "Up"}, 7},
      {{"End"}, 99},
      {{"Down", "Home"}, 2},
      {{"Home"}, 2},
      {{"Left", "Right", "PgDn", "Tab", "z"}, 2},  // keys the menu does not know change nothing
      {{"Down", "F1"}, 7},                         // help leaves the highlight where it is
      {{"x"}, 99},                                 // hot keys choose at once, in either case
      {{"X"}, 99},
      {{"Down", "o"}, 2},
      {{"s"}, 7},
  };
  for (const auto& c : cases) {
    MenuPc t;
    t.MakeFileMenu();
    std::vector<std::string> keys = c.keys;
    keys.push_back("Enter");
    t.Keys(keys);
    EXPECT_EQ(t.Activate(), c.chosen) << ::testing::PrintToString(c.keys);
  }
}

TEST_F(MenuTest, HelpBeepsAndChangesNothingElse) {
  MakeFileMenu();
  pc::Frame before, after;
  WhileWaiting(5, [&] { before = s.pc.MakeFrame(); });
  const int64_t f1At = At(1000);
  s.host.Key(f1At, "F1");
  WhileWaiting(1500, [&] { after = s.pc.MakeFrame(); });
  s.host.Key(At(2000), "Enter");
  EXPECT_EQ(Activate(), 2);
  EXPECT_TRUE(SameCells(before, after));
  const auto& beep = s.host.SpeakerEvents();
  ASSERT_EQ(beep.size(), 2u);
  EXPECT_NEAR(beep[0].hertz, 2000.0, 2.0);  // as near as the timer's divisor comes
  EXPECT_EQ(beep[0].at, f1At * 1000);
  EXPECT_EQ(beep[1].hertz, 0.0);
  EXPECT_EQ(beep[1].at - beep[0].at, 100'000);
}

TEST(MenuLeaving, EscAndTheCloseBoxLeaveOnlyWhenEscIsAllowed) {
  // The close box of the file menu is the cell (13, 3).
  const struct {
    bool allowEsc;
    bool byCloseBox;
    int result;
  } cases[] = {{true, false, 0}, {false, false, 2}, {true, true, 0}, {false, true, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "allow Esc " << c.allowEsc << ", close box " << c.byCloseBox);
    MenuPc t;
    const std::string background = Picture(t.s.pc, 1, 1, 80, 25);
    t.MakeFileMenu(true);
    t.menu.SetAllowEsc(c.allowEsc);
    if (c.byCloseBox)
      t.s.host.Click(t.At(1000), 13, 3);
    else
      t.Keys({"Esc"});
    t.s.host.Key(t.At(2000), "Enter");
    EXPECT_EQ(t.Activate(), c.result);
    // Closed and left, the menu is off the screen until the next Activate shows it again.
    const bool offTheScreen = c.allowEsc && c.byCloseBox;
    EXPECT_EQ(t.menu.Window()->Shown(), !offTheScreen);
    if (offTheScreen) {
      MouseInput.Hide();
      EXPECT_TRUE(PictureIs(t.s.pc, 1, 1, 80, 25, background));
      MouseInput.Show();
    }
    if (c.result == 0) {
      t.Keys({"Down", "Enter"});
      EXPECT_EQ(t.Activate(), 7);
    }
    EXPECT_TRUE(GlyphPictureIs(t.s.pc, 10, 5, 23, 7, Lines({"│  Open      │", "├────────────┤", "│  Save as   │"})))
        << "the menu is back in its place";
  }
}

TEST_F(MenuTest, AClickOnAnItemChoosesIt) {
  MakeFileMenu();
  s.host.Click(At(1000), 15, 7);  // Save as
  EXPECT_EQ(Activate(), 7);
  EXPECT_EQ(menu.ActiveItem(), 4);
}

TEST_F(MenuTest, AHeldButtonFollowsThePointerAndChoosesTheItemHighlightedLast) {
  MakeFileMenu();
  // Pressed on Open, dragged over Save as and Exit and out of the window, released there.
  std::vector<int> underway;
  const auto note = [&](int64_t at) { s.host.Call(at, [&](pc::Pc&) { underway.push_back(menu.ActiveItem()); }); };
  const int64_t t = At(1000);
  s.host.MouseMove(t, 15, 5);
  s.host.MouseButtons(t, kLeftButton);
  note(t + 150);
  s.host.MouseMove(t + 200, 20, 7);
  note(t + 250);
  s.host.MouseMove(t + 300, 12, 9);
  s.host.MouseMove(t + 400, 50, 20);
  note(t + 450);
  s.host.MouseButtons(t + 500, 0);
  EXPECT_EQ(Activate(), 99);
  EXPECT_EQ(underway, (std::vector<int>{2, 4, 6}));
}

TEST_F(MenuTest, ClicksOffTheItemsAreIgnored) {
  MakeFileMenu();
  // A separator, the empty first line, the frame, the empty last line, outside the window.
  const std::pair<int, int> cells[] = {{15, 6}, {15, 8}, {15, 4}, {10, 5}, {23, 7}, {15, 3}, {15, 10}, {60, 20}};
  int64_t t = At(0);
  for (const auto& [column, row] : cells) s.host.Click(t += 1000, column, row);
  s.host.Key(t + 1000, "Down");
  s.host.Key(t + 1010, "Enter");
  EXPECT_EQ(Activate(), 7);  // the highlight never left Open
}

TEST_F(MenuTest, TheOldDescriptionIsOverwrittenWithSpacesBeforeTheNewOne) {
  for (const int column : {5, 0}) {
    SCOPED_TRACE(column);
    MakeFileMenu();
    menu.SetDescriptionAt(static_cast<uint8_t>(column), 25);
    std::vector<pc::Frame> shown;
    const auto note = [&] { shown.push_back(s.pc.MakeFrame()); };
    WhileWaiting(5, note);
    s.host.Key(At(20), "Down");
    WhileWaiting(30, note);
    s.host.Key(At(40), "Esc");
    EXPECT_EQ(Activate(), 0);
    note();
    const std::string open = "Open a file", save = "Save it";
    // Written at the column, or centred on the screen's 80 columns.
    const size_t openAt = column != 0 ? 4 : (80 - open.size()) / 2 - 1;
    const size_t saveAt = column != 0 ? 4 : (80 - save.size()) / 2 - 1;
    const std::string empty(60, ' ');
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_TRUE(PictureIs(shown[0], 1, 25, 60, 25, std::string(empty).replace(openAt, open.size(), open) + "\n"));
    EXPECT_TRUE(PictureIs(shown[1], 1, 25, 60, 25, std::string(empty).replace(saveAt, save.size(), save) + "\n"));
    EXPECT_TRUE(PictureIs(shown[2], 1, 25, 60, 25, empty + "\n"));
    EXPECT_TRUE(support::AttributesAre(s.pc, 1, 25, 60, 25, Repeat("70", 60) + "\n"));
    menu.Done();
  }
}

TEST(MonochromeMenu, MarksStandBesideTheHighlightAndTheCursorStaysOnIt) {
  MenuPc t(Monochrome());
  t.MakeFileMenu();
  pc::Frame shown;
  t.WhileWaiting(5, [&] { shown = t.s.pc.MakeFrame(); });
  t.Keys({"Esc"});
  t.Activate();
  // Two columns wider than on a colour display.
  EXPECT_TRUE(GlyphPictureIs(
      t.s.pc, 10, 3, 25, 7,
      Lines({"┌──── File ────┐", "│              │", "│  ►Open◄      │", "├──────────────┤", "│   Save as    │"})));
  EXPECT_TRUE(AttributeLettersAre(t.s.pc, 10, 5, 25, 7, {{112, 't'}, {15, 'T'}, {7, 'H'}},
                                  Lines({"tttTHTTTTttttttt", "tttttttttttttttt", "ttttTttttttttttt"})));
  EXPECT_FALSE(shown.cursor.hidden);
  EXPECT_EQ(shown.cursor.column, 12);
  EXPECT_EQ(shown.cursor.row, 4);
}

TEST(MenuSeparators, JoinTheFrameExceptInStylesWithoutSides) {
  // Lines A, -, =, B from (10, 3); the rows of the "-" and the "=".
  const struct {
    uint8_t style;
    int row, width;
    std::string dash, equals;
  } cases[] = {
      {1, 5, 7, "├─────┤", "╞─────╡"},
      {2, 5, 7, "├═════┤", "╞═════╡"},  // the tees are single, the line is the frame's
      {4, 5, 7, "├═════┤", "╞═════╡"},
      {5, 5, 7, "├─────┤", "╞─────╡"},  // single like its top line, where its own line character is a clover
      {0, 4, 5, "     ", "     "},
      {6, 7, 7, "       ", "       "},
  };
  for (const auto& c : cases) {
    MenuPc t;
    t.menu.Init();
    for (const char* text : {"A", "-", "=", "B"}) t.menu.Add(text);
    t.menu.SetPosition(10, 3);
    t.menu.SetStyleAndTitle(c.style, "");
    t.Keys({"Esc"});
    t.Activate();
    EXPECT_TRUE(GlyphPictureIs(t.s.pc, 10, c.row, 9 + c.width, c.row + 1, Lines({c.dash, c.equals}))) << int{c.style};
  }
}

TEST(MenuRestore, DoneLeavesTheScreenWritingAreaCursorAndPointerAsTheyWere) {
  for (const bool pointer : {false, true}) {
    SCOPED_TRACE(pointer);
    MenuPc t;
    MainScreen.SetWritingArea(3, 2, 78, 24);
    MainScreen.MoveCursor(5, 6);
    MainScreen.RestoreCursor();
    t.s.pc.MouseMoveTo(12 * 8, 6 * 8);  // over the menu
    if (pointer) MouseInput.Show();
    // The cells as they show, the pointer drawn among them where it is visible.
    const auto state = [&] {
      ScreenState shown = StateOf(t.s.pc);
      shown.frame = t.s.pc.MakeFrame();
      return shown;
    };
    const ScreenState before = state();
    const uint32_t free = rt::MemAvail();
    t.MakeFileMenu(true);
    t.Keys({"Down", "Enter"});
    EXPECT_EQ(t.Activate(), 7);
    t.Keys({"Ctrl+F5", "Right", "Right", "Down", "Enter", "Esc"});  // moved on the way
    EXPECT_EQ(t.Activate(), 0);
    t.menu.Done();
    EXPECT_TRUE(SameScreen(before, state()));
    EXPECT_EQ(rt::MemAvail(), free);
  }
}

}  // namespace
