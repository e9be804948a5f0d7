/*
 * Draws boxes, captions, lines and shadows on the text screen of a session's PC and compares the
 * result with pictures written as text. A test creates a Session, calls StartUp, clears the screen
 * to one known character and attribute, draws, and then checks characters and attributes
 * separately. Glyph pictures hold readable box characters, while plain pictures hold one code page
 * byte per cell. Coordinates are 1-based and both corners belong to the box. Compared regions
 * often reach a cell beyond the shape, so that a stray write shows up.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/startup.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "ui/frames/frames.h"
#include "ui/screen/screen.h"

namespace {

using support::AttributeLetters;
using support::AttributeLettersAre;
using support::GlyphPictureIs;
using support::Lines;
using support::Picture;
using support::PictureIs;

// The three attributes differ from each other and from the 0x07 background, so the legend can tell
// which argument coloured a cell.
constexpr uint8_t kBorder = 0x1B, kCaption = 0x1E, kBody = 0x17;
const std::map<uint8_t, char> kLegend = {{0x07, '.'}, {kBorder, 'b'}, {kCaption, 'c'}, {kBody, 's'}};

// A PC after start-up with every cell a '.' in light grey on black.
class Frames : public ::testing::Test {
 protected:
  // Members are constructed before this body runs, so the session already exists when StartUp is
  // called, although it is declared further down.
  Frames() {
    StartUp();
    MainScreen.Clear(0x07, '.');
  }
  support::Session s;
};

// Takes a string and not a char because a box glyph is several bytes long in UTF-8. Zero or fewer
// times gives an empty string.
std::string Repeat(const std::string& glyph, int times) {
  std::string out;
  for (int i = 0; i < times; ++i) out += glyph;
  return out;
}

// The newline after the last row adds no empty row, so screen row r is found at index r - 1.
std::vector<std::string> SplitLines(const std::string& picture) {
  std::vector<std::string> rows;
  std::istringstream in(picture);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}

struct StyleCase {
  uint8_t style;
  std::vector<std::string> picture;
};

TEST(FrameStyles, EachStyleDrawsItsTenCharactersInTheBorderColour) {
  // A bar caption shows the tees as well as the corners, sides and lines.
  const StyleCase cases[] = {
      {0, {".......", ".     .", ". .X. .", ".     .", ". ... .", ".     .", "......."}},
      {1, {".......", ".┌───┐.", ".│.X.│.", ".├───┤.", ".│...│.", ".└───┘.", "......."}},
      {2, {".......", ".╔═══╗.", ".║.X.║.", ".╠═══╣.", ".║...║.", ".╚═══╝.", "......."}},
      {3, {".......", ".╓───╖.", ".║.X.║.", ".╟───╢.", ".║...║.", ".╙───╜.", "......."}},
      {4, {".......", ".╒═══╕.", ".│.X.│.", ".╞═══╡.", ".│...│.", ".╘═══╛.", "......."}},
      {5, {".......", ".┌───╖.", ".│.X.║.", ".╞───╡.", ".│...║.", ".╘═══╝.", "......."}},
      {7, {".......", ".•••••.", ".•.X.•.", ".•••••.", ".•...•.", ".•••••.", "......."}},
      {177, {".......", ".▒▒▒▒▒.", ".▒.X.▒.", ".▒▒▒▒▒.", ".▒...▒.", ".▒▒▒▒▒.", "......."}},
  };
  // A new session for each style keeps anything drawn or set by the one before out of the
  // comparison.
  for (const StyleCase& c : cases) {
    support::Session s;
    StartUp();
    MainScreen.Clear(0x07, '.');
    // With fill off, the interior keeps its dots and its 0x07 attribute. The three interior
    // columns are 3 to 5, so the centred X lands in column 4 of row 3, and the rule takes row 4.
    DrawBox(2, 2, 6, 6, 0, 0, kBorder, kCaption, kBody, c.style, false, "|X");
    SCOPED_TRACE(static_cast<int>(c.style));
    EXPECT_TRUE(GlyphPictureIs(s.pc, 1, 1, 7, 7, Lines(c.picture)));
    // One colour picture serves all the styles, because a style changes the characters and not
    // which cells get the border attribute. Style 0 shows this best: its border is blank but still
    // coloured.
    EXPECT_TRUE(
        AttributeLettersAre(s.pc, 1, 1, 7, 7, kLegend,
                            Lines({".......", ".bbbbb.", ".b.c.b.", ".bbbbb.", ".b...b.", ".bbbbb.", "......."})));
  }
}

TEST_F(Frames, TheHeaderBarFillsItsRowsWhateverFillSaysAndKeepsItsCaptionInside) {
  // Style 6 has no side lines, so the caption row is the full 10 columns from 2 to 11. The 6
  // characters of the caption leave 2 body-coloured cells on either side.
  DrawBox(2, 2, 11, 5, 0, 0, kBorder, kCaption, kBody, 6, false, " Menu ");
  EXPECT_TRUE(GlyphPictureIs(
      s.pc, 1, 1, 12, 6,
      Lines({"............", ".▀▀▀▀▀▀▀▀▀▀.", ".   Menu   .", ".__________.", ".          .", "............"})));
  EXPECT_TRUE(AttributeLettersAre(
      s.pc, 1, 1, 12, 6, kLegend,
      Lines({"............", ".bbbbbbbbbb.", ".ssccccccss.", ".bbbbbbbbbb.", ".ssssssssss.", "............"})));

  // Drawn over the first box. The 18 characters are cut to the 10 columns of the row, which leaves
  // "A caption " with its trailing space.
  DrawBox(2, 2, 11, 5, 0, 0, kBorder, kCaption, kBody, 6, false, "A caption too long");
  EXPECT_TRUE(PictureIs(s.pc, 1, 3, 12, 3, ".A caption .\n"));
}

TEST_F(Frames, FrameBoxInAWritingAreaKeepsTheInteriorAndFilledBoxClearsIt) {
  MainScreen.SetWritingArea(16, 11, 64, 19);
  // The corners count from the writing area's own corner: column 10 becomes 16 + 10 - 1 = 25 and
  // row 4 becomes 11 + 4 - 1 = 14, so the frame covers (25, 14)-(55, 16) on the screen.
  FrameBox(10, 4, 40, 6, 30, 1);
  EXPECT_TRUE(GlyphPictureIs(s.pc, 24, 13, 56, 17,
                             Lines({Repeat(".", 33), ".┌" + Repeat("─", 29) + "┐.", ".│" + Repeat(".", 29) + "│.",
                                    ".└" + Repeat("─", 29) + "┘.", Repeat(".", 33)})));
  EXPECT_TRUE(AttributeLettersAre(s.pc, 24, 14, 56, 15, {{0x07, '.'}, {30, 'y'}},
                                  Lines({".y" + Repeat("y", 29) + "y.", ".y" + Repeat(".", 29) + "y."})));
  // Needed before the next box, whose expected picture is in whole-screen coordinates; inside the
  // area, (2, 2) would be screen cell (17, 12).
  MainScreen.ResetWritingArea();

  FilledBox(2, 2, 5, 4, 0x1F, 2);
  EXPECT_TRUE(GlyphPictureIs(s.pc, 1, 1, 6, 5, Lines({"......", ".╔══╗.", ".║  ║.", ".╚══╝.", "......"})));
  EXPECT_TRUE(AttributeLettersAre(s.pc, 1, 1, 6, 5, {{0x07, '.'}, {0x1F, 'w'}},
                                  Lines({"......", ".wwww.", ".wwww.", ".wwww.", "......"})));
}

TEST_F(Frames, ABorderAttributeOfZeroKeepsTheColoursUnderTheFrame) {
  MainScreen.SetAttributes(1, 1, 10, 10, 0x4E);
  FrameBox(2, 2, 4, 4, 0, 1);
  EXPECT_TRUE(GlyphPictureIs(s.pc, 2, 2, 4, 4, Lines({"┌─┐", "│.│", "└─┘"})));
  EXPECT_TRUE(AttributeLettersAre(s.pc, 2, 2, 4, 4, {{0x4E, 'r'}}, Lines({"rrr", "rrr", "rrr"})));
}

TEST_F(Frames, HorizontalLinesUseTheLineCharacterOfTheirStyle) {
  // The mixed styles 3 and 4 take their horizontal part, single and double. From 5 on, the number
  // is itself the code of the character drawn, unlike in DrawBox, where 5 is still a frame style.
  const std::pair<uint8_t, std::string> cases[] = {
      {0, "    "}, {1, "────"}, {2, "════"}, {3, "────"}, {4, "════"}, {5, "♣♣♣♣"}, {176, "░░░░"},
  };
  for (const auto& [style, line] : cases) {
    // Each line overwrites the last one in columns 3 to 6, so no clearing is needed; columns 2 and
    // 7 must stay dots.
    HorizontalLine(3, 6, 2, kBorder, style);
    EXPECT_TRUE(GlyphPictureIs(s.pc, 2, 2, 7, 2, "." + line + ".\n")) << static_cast<int>(style);
  }
  EXPECT_TRUE(AttributeLettersAre(s.pc, 2, 2, 7, 2, kLegend, ".bbbb.\n"));
}

struct CaptionCase {
  uint8_t left, top, right, bottom, leftMargin, rightMargin;
  std::string caption;
  int row, column;  // where the drawn text starts
  // Empty when no caption is drawn; row and column are then 0 and must not be used as positions.
  std::string drawn;
  int barRow;  // 0: no bar
};

TEST(CaptionPlacement, MarksChooseTheLineAndThePlaceAndRoomCutsTheCaption) {
  const std::string forty = "0123456789012345678901234567890123456789";
  // The box has 39 inner columns, 11 to 49. A long caption on the top or bottom line keeps one
  // cell free at either end, so 37 characters start at column 12, while the bar row uses all 39.
  // Margins of 4 leave 39 - 8 - 2 = 29 characters from column 16.
  const CaptionCase cases[] = {
      // Box (10, 5)-(50, 12), no margins.
      {10, 5, 50, 12, 0, 0, "<_Word", 12, 11, "Word", 0},
      {10, 5, 50, 12, 0, 0, "^>Hello", 5, 45, "Hello", 0},  // marks swapped
      {10, 5, 50, 12, 0, 0, ">^Hello", 5, 45, "Hello", 0},
      {10, 5, 50, 12, 0, 0, "Title", 5, 28, "Title", 0},
      {10, 5, 50, 12, 0, 0, "_+Mid", 12, 29, "Mid", 0},
      {10, 5, 50, 12, 0, 0, "_>End", 12, 47, "End", 0},
      {10, 5, 50, 12, 0, 0, "|<Bar", 6, 11, "Bar", 7},
      {10, 5, 50, 12, 0, 0, "|Bar", 6, 29, "Bar", 7},
      {10, 5, 50, 12, 0, 0, ">|Bar", 6, 47, "Bar", 7},
      {10, 5, 50, 12, 0, 0, "<^", 0, 0, "", 0},  // marks only
      {10, 5, 50, 12, 0, 0, "|", 0, 0, "", 0},
      {10, 5, 50, 12, 0, 0, forty, 5, 12, forty.substr(0, 37), 0},
      {10, 5, 50, 12, 0, 0, "|" + forty, 6, 11, forty.substr(0, 39), 7},
      {10, 5, 50, 12, 0, 0, "_" + forty, 12, 12, forty.substr(0, 37), 0},
      // Margins count on the top line only.
      {10, 5, 50, 12, 4, 4, "<Left", 5, 15, "Left", 0},
      {10, 5, 50, 12, 4, 4, ">Right", 5, 41, "Right", 0},
      {10, 5, 50, 12, 4, 4, "Mid", 5, 29, "Mid", 0},
      {10, 5, 50, 12, 4, 4, forty, 5, 16, forty.substr(0, 29), 0},
      {10, 5, 50, 12, 4, 4, "<_Low", 12, 11, "Low", 0},
      // Two rows have no bar: it goes on the top line.
      {10, 5, 50, 6, 0, 0, "|X", 5, 30, "X", 0},
      // No room: the bar's rule is still drawn.
      {10, 5, 11, 8, 0, 0, "|X", 0, 0, "", 7},
      {10, 5, 11, 8, 0, 0, "X", 0, 0, "", 0},
  };
  for (const CaptionCase& c : cases) {
    support::Session s;
    StartUp();
    SCOPED_TRACE(c.caption + " margins " + std::to_string(c.leftMargin));
    // What the box looks like without a caption, with the caption's cells and the bar put in.
    MainScreen.Clear(0x07, '.');
    DrawBox(c.left, c.top, c.right, c.bottom, c.leftMargin, c.rightMargin, kBorder, kCaption, kBody, 1, false, "");
    std::vector<std::string> picture = SplitLines(Picture(s.pc, 1, 1, 80, 25));
    std::vector<std::string> colours = SplitLines(AttributeLetters(s.pc, 1, 1, 80, 25, kLegend));
    const size_t width = c.right - c.left + 1u;
    if (c.barRow != 0) {
      // Replacing by column works because a cell is a single byte here. The two-column box has
      // width - 2 = 0, so its rule is just the two tees.
      picture[c.barRow - 1].replace(c.left - 1u, width, "\xC3" + std::string(width - 2, '\xC4') + "\xB4");
      colours[c.barRow - 1].replace(c.left - 1u, width, std::string(width, 'b'));
    }
    // The guard also keeps row 0 from turning into index -1; barRow is guarded above for the same
    // reason.
    if (!c.drawn.empty()) {
      picture[c.row - 1].replace(c.column - 1u, c.drawn.size(), c.drawn);
      colours[c.row - 1].replace(c.column - 1u, c.drawn.size(), std::string(c.drawn.size(), 'c'));
    }

    // Without this, the frame left by the captionless box could stand in for lines the second call
    // failed to draw.
    MainScreen.Clear(0x07, '.');
    DrawBox(c.left, c.top, c.right, c.bottom, c.leftMargin, c.rightMargin, kBorder, kCaption, kBody, 1, false,
            c.caption);
    EXPECT_TRUE(PictureIs(s.pc, 1, 1, 80, 25, Lines(picture)));
    EXPECT_TRUE(AttributeLettersAre(s.pc, 1, 1, 80, 25, kLegend, Lines(colours)));
  }
}

// The box (5, 4)-(9, 6) as 'B' and its shadow as '#', columns 1 to 13 and rows 1 to 9.
struct ShadowPictureCase {
  uint8_t position;
  std::vector<std::string> picture;
};

TEST_F(Frames, EachPositionShadesTwoStripsAndKeepsTheCharactersUnderThem) {
  // The shadow is the box moved 2 columns and 1 row. Down and right that is (7, 5)-(11, 7), of
  // which columns 10 to 11 of rows 5 to 6 and columns 7 to 11 of row 7 stay visible beside the
  // box.
  const ShadowPictureCase cases[] = {
      {kShadowUpLeft,
       {".............", ".............", "..#####......", "..##BBBBB....", "..##BBBBB....", "....BBBBB....",
        ".............", ".............", "............."}},
      {kShadowUpRight,
       {".............", ".............", "......#####..", "....BBBBB##..", "....BBBBB##..", "....BBBBB....",
        ".............", ".............", "............."}},
      {kShadowDownLeft,
       {".............", ".............", ".............", "....BBBBB....", "..##BBBBB....", "..##BBBBB....",
        "..#####......", ".............", "............."}},
      {kShadowDownRight,
       {".............", ".............", ".............", "....BBBBB....", "....BBBBB##..", "....BBBBB##..",
        "......#####..", ".............", "............."}},
  };
  for (const ShadowPictureCase& c : cases) {
    MainScreen.Clear(0x1F, '.');
    // A space as the shadow character means that only attributes change.
    SetShadow(c.position, 0x08, ' ');
    DrawShadow(5, 4, 9, 6);
    SCOPED_TRACE(static_cast<int>(c.position));
    // Must be checked before the box is drawn, since FilledBox writes spaces over the dots.
    EXPECT_TRUE(PictureIs(s.pc, 1, 1, 13, 9, Lines(std::vector<std::string>(9, std::string(13, '.')))));
    FilledBox(5, 4, 9, 6, 0x4F, 0);
    EXPECT_TRUE(AttributeLettersAre(s.pc, 1, 1, 13, 9, {{0x1F, '.'}, {0x08, '#'}, {0x4F, 'B'}}, Lines(c.picture)));
  }
  // Any other character is written into the shadow.
  MainScreen.Clear(0x1F, '.');
  SetShadow(kShadowDownRight, 0x08, '\xB0');
  DrawShadow(5, 4, 9, 6);
  // No box is drawn this time, so the picture also shows that the strips leave the box's own cells
  // alone.
  EXPECT_TRUE(GlyphPictureIs(s.pc, 4, 4, 12, 7, Lines({".........", "......░░.", "......░░.", "...░░░░░."})));
  // SetShadow takes neither size, and the strips expected above rest on these two values.
  EXPECT_EQ(ShadowSettings.width, 2);
  EXPECT_EQ(ShadowSettings.depth, 1);
}

struct Rect {
  int left, top, right, bottom;
};

struct ShadowEdgeCase {
  uint8_t position;
  // The area is the box together with whatever part of its shadow fits on the screen.
  Rect box, area;
  std::vector<Rect> shaded;
};

TEST(Shadows, AreaAndStripsAreClippedAtTheScreensEdges) {
  // For the box (60, 10)-(80, 12) the right strip would start at column 81 and vanishes, while the
  // bottom strip, 62 to 82, is cut at 80. When both strips fall outside, the area is the box
  // itself and nothing is shaded.
  const ShadowEdgeCase cases[] = {
      {kShadowDownRight, {15, 10, 65, 20}, {15, 10, 67, 21}, {{17, 21, 67, 21}, {66, 11, 67, 20}}},
      {kShadowDownRight, {60, 10, 80, 12}, {60, 10, 80, 13}, {{62, 13, 80, 13}}},
      {kShadowDownRight, {10, 20, 30, 25}, {10, 20, 32, 25}, {{31, 21, 32, 25}}},
      {kShadowDownRight, {70, 20, 80, 25}, {70, 20, 80, 25}, {}},
      {kShadowUpLeft, {1, 1, 10, 5}, {1, 1, 10, 5}, {}},
      {kShadowUpLeft, {2, 1, 10, 5}, {1, 1, 10, 5}, {{1, 1, 1, 4}}},
      {kShadowUpRight, {71, 1, 80, 5}, {71, 1, 80, 5}, {}},
      {kShadowUpRight, {60, 2, 79, 5}, {60, 1, 80, 5}, {{62, 1, 80, 1}, {80, 2, 80, 4}}},
      {kShadowDownLeft, {1, 20, 10, 25}, {1, 20, 10, 25}, {}},
      {kShadowDownLeft, {2, 22, 20, 24}, {1, 22, 20, 25}, {{1, 23, 1, 25}, {2, 25, 18, 25}}},
  };
  for (const ShadowEdgeCase& c : cases) {
    support::Session s;
    StartUp();
    SCOPED_TRACE(std::to_string(c.position) + " at " + std::to_string(c.box.left) + "," + std::to_string(c.box.top));
    MainScreen.Clear(0x1F, '.');
    SetShadow(c.position, 7, ' ');
    const auto u = [](int v) { return static_cast<uint8_t>(v); };
    CellRect area;
    ShadowArea(u(c.box.left), u(c.box.top), u(c.box.right), u(c.box.bottom), area);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ((std::vector<int>{area.left, area.top, area.right, area.bottom}),
              (std::vector<int>{c.area.left, c.area.top, c.area.right, c.area.bottom}));
    DrawShadow(u(c.box.left), u(c.box.top), u(c.box.right), u(c.box.bottom));
    // The box is never drawn, so its cells are expected to keep the background attribute like
    // everything else outside the strips.
    std::vector<std::string> expected(25, std::string(80, '.'));
    for (const Rect& r : c.shaded)
      for (int row = r.top; row <= r.bottom; ++row)
        expected[row - 1].replace(r.left - 1u, r.right - r.left + 1u, std::string(r.right - r.left + 1u, '#'));
    EXPECT_TRUE(AttributeLettersAre(s.pc, 1, 1, 80, 25, {{0x1F, '.'}, {0x07, '#'}}, Lines(expected)));
  }
}

}  // namespace
