#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "app/environment_screen.h"
#include "app/startup.h"
#include "app/title_screen.h"
#include "rt/heap.h"
#include "support/bios_keys.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "support/whole_run.h"
#include "ui/input/mouse_input.h"
#include "ui/screen/screen.h"

namespace {

using support::AttributeLettersAre;
using support::GlyphPictureIs;
using support::Lines;

std::string Times(int n, const std::string& glyph) {
  std::string out;
  for (int i = 0; i < n; ++i) out += glyph;
  return out;
}
std::string Spaces(int n) { return std::string(static_cast<size_t>(n), ' '); }

// One UTF-8 glyph per cell.
std::vector<std::string> Glyphs(const std::string& utf8) {
  std::vector<std::string> cells;
  for (const char c : utf8) {
    if ((static_cast<unsigned char>(c) & 0xC0) == 0x80)
      cells.back().push_back(c);
    else
      cells.emplace_back(1, c);
  }
  return cells;
}

// The box, columns 8 to 71 and rows 3 to 21.
const std::vector<std::string> kBox = {
    "┌" + Times(22, "─") + std::string(support::Mark("environment").text) + Times(22, "─") + "┐",
    "│" + Spaces(62) + "│",
    "│" + Spaces(30) + "▄" + Spaces(31) + "│",
    "│" + Spaces(29) + "▄▄▄" + Spaces(30) + "│",
    "│" + Spaces(28) + "▄▄▄▄▄" + Spaces(29) + "│",
    "│" + Spaces(27) + "▄▄▄▄▄▄▄" + Spaces(28) + "│",
    "│" + Spaces(30) + "█" + Spaces(31) + "│",
    "│" + Spaces(62) + "│",
    "│" + Spaces(6) + "Sorry for the annoying Environmental message, but" + Spaces(7) + "│",
    "│" + Spaces(6) + "we here at ZiduroDevi just wanted to let you know" + Spaces(7) + "│",
    "│" + Spaces(6) + "that we fully support the effort to halt reckless" + Spaces(7) + "│",
    "│" + Spaces(3) + "deforestation, especially of the Tropical Rain Forests," + Spaces(4) + "│",
    "│" + Spaces(5) + "where a great many quorvas like to make their home." + Spaces(6) + "│",
    "│" + Spaces(3) + "Please do your part in saving our planet.  Write to your" + Spaces(3) + "│",
    "│" + Spaces(1) + "House Representative and Senator.  May the Quorvas Run Free!" + Spaces(1) + "│",
    "│" + Spaces(62) + "│",
    "│" + Spaces(27) + "  OK  ▄" + Spaces(28) + "│",
    "│" + Spaces(28) + "▀▀▀▀▀▀" + Spaces(28) + "│",
    "└" + Times(62, "─") + "┘",
};

// Border, body, caption; the focused button's face and hotkey; the button's shadow.
const std::vector<std::string> kBoxAttributes = [] {
  std::vector<std::string> rows = {std::string(23, 'F') + std::string(18, 'c') + std::string(23, 'F')};
  for (int row = 4; row <= 18; ++row) rows.push_back("F" + std::string(62, 'g') + "F");
  rows.push_back("F" + std::string(27, 'g') + "WWYWWWk" + std::string(28, 'g') + "F");
  rows.push_back("F" + std::string(28, 'g') + std::string(6, 'k') + std::string(28, 'g') + "F");
  rows.push_back(std::string(64, 'F'));
  return rows;
}();

const std::map<uint8_t, char> kLegend = {{2, 's'},  {8, 'd'},  {31, 'F'}, {18, 'g'},
                                         {27, 'c'}, {47, 'W'}, {46, 'Y'}, {16, 'k'}};

bool InBox(int column, int row) { return column >= 8 && column <= 71 && row >= 3 && row <= 21; }
bool InShadow(int column, int row) {
  return (column >= 72 && column <= 73 && row >= 4 && row <= 21) || (row == 22 && column >= 10 && column <= 73);
}

// The stripes on the even columns of every row, green on black; with the box, its shadow
// darkens the stripes and keeps their characters.
std::string StripesPicture(int rows, bool withBox) {
  std::vector<std::string> lines;
  for (int row = 1; row <= rows; ++row) {
    const bool boxRow = withBox && row >= 3 && row <= 21;
    const std::vector<std::string> box = boxRow ? Glyphs(kBox[row - 3]) : std::vector<std::string>{};
    std::string line;
    for (int column = 1; column <= 80; ++column)
      line += boxRow && InBox(column, row) ? box[column - 8] : column % 2 == 0 ? "▒" : " ";
    lines.push_back(line);
  }
  return Lines(lines);
}

std::string StripesAttributes(int rows, bool withBox) {
  std::vector<std::string> lines;
  for (int row = 1; row <= rows; ++row) {
    std::string line;
    for (int column = 1; column <= 80; ++column) {
      if (withBox && InBox(column, row))
        line += kBoxAttributes[row - 3][column - 8];
      else
        line += withBox && InShadow(column, row) ? 'd' : 's';
    }
    lines.push_back(line);
  }
  return Lines(lines);
}

// The screen comes after the main menu, in the look the title screen set.
struct EnvironmentRun {
  explicit EnvironmentRun(const pc::MachineConfig& config = {}) : s(config) {
    StartUp();
    TitleScreen();
    s.host.SetSettleTime(500);
  }
  headless::RunResult Run() { return s.Run(EnvironmentScreen); }
  ::testing::AssertionResult ScreenIs(const std::string& picture) {
    return GlyphPictureIs(s.pc, 1, 1, 80, s.pc.Video().Rows(), picture);
  }
  ::testing::AssertionResult ScreenAttributesAre(const std::string& letters) {
    return AttributeLettersAre(s.pc, 1, 1, 80, s.pc.Video().Rows(), kLegend, letters);
  }

  support::Session s;
};

pc::MachineConfig NoMouse() {
  pc::MachineConfig config;
  config.mouse = pc::MouseKind::None;
  return config;
}

TEST(EnvironmentScreen, ShowsTheBoxWithTheTreeOverTheStripesWithTheCursorHidden) {
  EnvironmentRun t(NoMouse());  // no pointer in the picture
  pc::Frame shown;
  t.s.host.Call(50, [&](pc::Pc& pc) { shown = pc.MakeFrame(); });
  t.s.host.Key(100, "Enter");
  ASSERT_FALSE(t.Run().stalled);
  EXPECT_TRUE(GlyphPictureIs(shown, 1, 1, 80, 25, StripesPicture(25, true)));
  EXPECT_TRUE(AttributeLettersAre(shown, 1, 1, 80, 25, kLegend, StripesAttributes(25, true)));
  EXPECT_TRUE(shown.cursor.hidden);
}

// After the box the stripes show whole, with the cursor hidden and the whole screen as the
// writing area, which the farewell clears.
TEST(EnvironmentScreen, EnterEscOOrAClickOnOkDismissTheBox) {
  for (const char* key : {"Enter", "Esc", "o", "O", "click"}) {
    SCOPED_TRACE(key);
    EnvironmentRun t;
    if (std::string(key) == "click")
      t.s.host.Click(200, 38, 19);
    else
      t.s.host.Key(200, key);
    ASSERT_FALSE(t.Run().stalled);
    EXPECT_TRUE(t.ScreenIs(StripesPicture(25, false)));
    EXPECT_TRUE(t.ScreenAttributesAre(StripesAttributes(25, false)));
    EXPECT_TRUE(t.s.pc.MakeFrame().cursor.hidden);
    uint8_t l = 0, top = 0, r = 0, b = 0;
    MainScreen.GetWritingArea(l, top, r, b);
    EXPECT_TRUE(MainScreen.WritingAreaActive());
    EXPECT_EQ((std::vector<int>{l, top, r, b}), (std::vector<int>{1, 1, 80, 25}));
    if (std::string(key) != "click") {
      EXPECT_EQ(t.s.pc.Now(), 300'000);  // the box's 100 ms pause
    }
  }
}

// The writer asks the driver where the pointer is at every write, also while it draws off the
// screen: those calls are drawing, not a program waiting for the mouse.
TEST(EnvironmentScreen, ThePointerShownWhileItDrawsDoesNotHoldItUp) {
  EnvironmentRun t;
  MouseInput.Show();
  pc::Frame shown;
  t.s.host.Call(50, [&](pc::Pc& pc) { shown = pc.MakeFrame(); });
  t.s.host.Key(100, "Enter");
  ASSERT_FALSE(t.Run().stalled);
  EXPECT_TRUE(GlyphPictureIs(shown, 8, 3, 71, 21, Lines(kBox)));
}

TEST(EnvironmentScreen, KeysTypedBeforeItStartsDoNotDismissTheBox) {
  EnvironmentRun t(NoMouse());
  for (const char* key : {"Enter", "Esc", "o", "F10"}) t.s.pc.PushKey(*support::ParseKey(key));
  EXPECT_TRUE(t.Run().stalled);
  EXPECT_TRUE(t.ScreenIs(StripesPicture(25, true)));
}

TEST(EnvironmentScreen, WithoutACloseBoxTheTopLineOnlyDragsTheBoxOverTheStripes) {
  EnvironmentRun t;
  t.s.host.Click(100, 11, 3);  // where the close box would be
  pc::Frame afterClick, moved;
  t.s.host.Call(200, [&](pc::Pc& pc) { afterClick = pc.MakeFrame(); });
  t.s.host.MouseMove(300, 20, 3);
  t.s.host.MouseButtons(300, 1);
  t.s.host.MouseMove(350, 26, 6);
  t.s.host.MouseButtons(400, 0);
  t.s.host.Call(500, [&](pc::Pc& pc) { moved = pc.MakeFrame(); });
  t.s.host.Key(600, "Enter");
  ASSERT_FALSE(t.Run().stalled);
  EXPECT_TRUE(GlyphPictureIs(afterClick, 8, 3, 71, 21, Lines(kBox)));
  EXPECT_TRUE(GlyphPictureIs(moved, 14, 6, 77, 6, Lines({kBox[0]})));
  EXPECT_TRUE(GlyphPictureIs(moved, 8, 3, 13, 5, Lines({"▒ ▒ ▒ ", "▒ ▒ ▒ ", "▒ ▒ ▒ "})));  // uncovered
  EXPECT_TRUE(t.ScreenIs(StripesPicture(25, false)));
  EXPECT_TRUE(t.ScreenAttributesAre(StripesAttributes(25, false)));
}

// The background is as tall as the display, so that nothing of the earlier screens is left
// below it for the farewell, which clears the writing area.
TEST(EnvironmentScreen, OnFiftyRowsTheStripesFillEveryRow) {
  pc::MachineConfig config;
  config.rows = 50;
  EnvironmentRun t(config);
  pc::Frame shown;
  t.s.host.Call(50, [&](pc::Pc& pc) { shown = pc.MakeFrame(); });
  t.s.host.Key(100, "Esc");
  ASSERT_FALSE(t.Run().stalled);
  EXPECT_TRUE(GlyphPictureIs(shown, 8, 15, 71, 15, Lines({kBox[0]})));  // centred on the 50 rows
  EXPECT_TRUE(t.ScreenIs(StripesPicture(50, false)));
  uint8_t l = 0, top = 0, r = 0, b = 0;
  MainScreen.GetWritingArea(l, top, r, b);
  EXPECT_EQ((std::vector<int>{l, top, r, b}), (std::vector<int>{1, 1, 80, 50}));
}

TEST(EnvironmentScreen, TooLittleMemoryForTheBackgroundEndsWithTheScreenError) {
  EnvironmentRun t;
  rt::GetMem(rt::MaxAvail() - 3992);  // one granule short of 80 x 25 cells
  const auto result = t.Run();
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(t.s.host.Output(), "zizOVUV error: Not enough memory to initialize screen\r\n");
}

}  // namespace
