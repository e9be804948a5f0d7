/*
 * Checks that the bytes RenderUpdate produces turn a terminal into a picture of a PC text frame. A
 * test renders a frame with no earlier screen, which gives a full repaint, then hands the returned
 * presented screen back by move so that the next update holds only the differences. Bytes are
 * compared literally where their economy matters; elsewhere they are applied to a TerminalModel,
 * and Shows compares the model with the frame. Model and presented screen must go through the same
 * updates in the same order, since each update assumes the terminal already shows the previous
 * one.
 */
#include "host/terminal/renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/main_sequence.h"
#include "host/text/cp437.h"
#include "support/screen_compare.h"
#include "support/session.h"
#include "support/terminal_model.h"
#include "support/vga_frame.h"
#include "support/whole_run.h"

namespace term {
namespace {

using support::Put;
using support::SetDac;
using support::TerminalModel;
using support::VgaFrame;

// Autowrap goes off, attributes are reset, then the screen is erased. The reset has to come before
// the erase, because many terminals fill erased cells with the current background.
constexpr std::string_view kRepaintStart = "\x1b[?7l\x1b[0m\x1b[2J";

// Spells a colour for failure messages. An empty optional is the terminal's own default, which is
// distinct from any colour the renderer sets, even one that looks the same.
std::string Name(const std::optional<host::TerminalColour>& colour) {
  if (!colour) return "the terminal's default";
  char text[16];
  switch (colour->kind) {
    case host::TerminalColour::Kind::kAnsi: std::snprintf(text, sizeof text, "ANSI %d", colour->index); break;
    case host::TerminalColour::Kind::kIndexed: std::snprintf(text, sizeof text, "index %d", colour->index); break;
    case host::TerminalColour::Kind::kDirect:
      std::snprintf(text, sizeof text, "#%02X%02X%02X", colour->rgb.r, colour->rgb.g, colour->rgb.b);
      break;
  }
  return text;
}

std::string Name(bool on) { return on ? "on" : "off"; }

// What a person sees in the model is the frame: every cell, the blank margins, the cursor.
// Cells are named as on the PC's screen; the margins by the terminal's own cells.
::testing::AssertionResult Shows(const TerminalModel& model, const pc::Frame& frame, host::ColourDepth depth) {
  using support::CellDifference;
  // Everything below depends on this origin: screen cell (c, r) is looked for at terminal cell
  // (originColumn + c, originRow + r). A terminal that is too small has no such mapping, so the
  // comparison ends there.
  const ScreenPlacement at = PlaceScreen({model.columns(), model.rows()}, frame.columns, frame.rows);
  if (!at.fits) return ::testing::AssertionFailure() << "the screen does not fit the terminal";
  struct Expected {
    host::CellLook look;
    host::TerminalColour foreground, background;
  };
  std::vector<Expected> byAttribute;
  // Palette, blink and monochrome settings belong to the whole frame, so an attribute looks the
  // same in every cell. Working out the 256 looks once leaves a table lookup for each cell.
  for (int a = 0; a < 256; ++a) {
    const host::CellLook look = host::LookOfAttribute(frame, static_cast<uint8_t>(a));
    byAttribute.push_back(
        {look, host::ToTerminalColour(look.foreground, depth), host::ToTerminalColour(look.background, depth)});
  }
  for (int row = 0; row < model.rows(); ++row)
    for (int column = 0; column < model.columns(); ++column) {
      const support::ModelCell& shown = model.At(column, row);
      // Screen coordinates of a terminal cell; they are negative left of or above the screen. With
      // an 80x25 screen in a 101x30 terminal the origin is 10,2, so columns 0 to 9 and 90 to 100
      // are margin.
      const int c = column - at.originColumn, r = row - at.originRow;
      if (c >= 0 && r >= 0 && c < frame.columns && r < frame.rows) continue;
      // A margin cell must be a space on the default background, so a set colour fails even if it
      // is black. Its foreground is not checked, as a space does not show it.
      if (shown.glyph != " " || shown.background)
        return ::testing::AssertionFailure()
               << "terminal " << support::CellName(column + 1, row + 1) << ", beside the screen: '" << shown.glyph
               << "' on " << Name(shown.background) << " where a blank was expected";
    }
  // Both texts are collected for every cell, not just up to the first difference, so that the
  // failure message can print the surroundings on all sides.
  support::CellTexts expectedGlyphs, shownGlyphs;
  std::string first;
  int firstColumn = 0, firstRow = 0, differing = 0;
  for (int r = 0; r < frame.rows; ++r) {
    expectedGlyphs.rows.emplace_back();
    shownGlyphs.rows.emplace_back();
    for (int c = 0; c < frame.columns; ++c) {
      const support::ModelCell& shown = model.At(at.originColumn + c, at.originRow + r);
      const uint8_t character = frame.Char(c, r);
      const Expected& expected = byAttribute[frame.Attr(c, r)];
      const host::CellLook& look = expected.look;
      // 00h and FFh look like a space, and show as one; without an underline their foreground is unseen.
      const bool space = character == 0 || character == ' ' || character == 0xFF;
      // A blank skips the checks on foreground, bold and blink, which leaves the renderer free to
      // keep whatever is in force. Its background and underline are still compared, because those
      // can be seen on a space.
      const bool blank = space && !look.underline;
      const std::string glyph = space ? " " : std::string(host::Cp437ToUtf8(character));
      expectedGlyphs.rows.back().push_back(glyph);
      shownGlyphs.rows.back().push_back(shown.glyph);
      std::string difference;
      // Only the first mismatch of a cell is named, the glyph before the colours, so a cell counts
      // once in the total however many properties are wrong.
      if (shown.glyph != glyph)
        difference = CellDifference(c + 1, r + 1, "glyph", "'" + shown.glyph + "'", "'" + glyph + "'");
      else if (shown.background != expected.background)
        difference = CellDifference(c + 1, r + 1, "background", Name(shown.background), Name(expected.background));
      else if (shown.underline != look.underline)
        difference = CellDifference(c + 1, r + 1, "underline", Name(shown.underline), Name(look.underline));
      else if (!blank && shown.foreground != expected.foreground)
        difference = CellDifference(c + 1, r + 1, "foreground", Name(shown.foreground), Name(expected.foreground));
      else if (!blank && shown.bold != look.bold)
        difference = CellDifference(c + 1, r + 1, "bold", Name(shown.bold), Name(look.bold));
      else if (!blank && shown.blink != look.blink)
        difference = CellDifference(c + 1, r + 1, "blink", Name(shown.blink), Name(look.blink));
      // The increment runs only for a cell that differs, because || stops at an empty difference.
      // The first such cell sees 0 and goes on to be described; later ones are just counted.
      if (difference.empty() || differing++ > 0) continue;
      first = difference + ", for character " + support::CharacterName(character) + " in attribute " +
              support::AttributeName(frame.Attr(c, r));
      firstColumn = c + 1;
      firstRow = r + 1;
    }
  }
  if (differing > 0)
    return ::testing::AssertionFailure() << first
                                         << (differing > 1 ? " (" + std::to_string(differing) + " cells differ)" : "")
                                         << "\n"
                                         << support::Neighbourhood(expectedGlyphs, shownGlyphs, firstColumn, firstRow);
  // Starts as a copy of the frame's cursor, so the scan lines, which a terminal cannot report,
  // compare equal. The shape is checked through the cursor style further down.
  pc::CursorState shownCursor = frame.cursor;
  shownCursor.hidden = !model.cursorVisible();
  // The position is taken from the model only when a cursor should be seen. A hidden one may be
  // left anywhere, and the copied position then matches by itself.
  if (CursorShows(frame)) {
    shownCursor.column = static_cast<uint8_t>(model.cursorColumn() - at.originColumn);
    shownCursor.row = static_cast<uint8_t>(model.cursorRow() - at.originRow);
  }
  pc::CursorState wanted = frame.cursor;
  // A cursor can be invisible without its hidden flag, as when its start line is below its end
  // line; the terminal's cursor must be off in that case too.
  wanted.hidden = !CursorShows(frame);
  if (auto cursor = support::SameCursor(wanted, shownCursor); !cursor) return cursor;
  if (CursorShows(frame)) {
    // These are the DECSCUSR numbers: 1 is a blinking block, 3 a blinking underline.
    const int style = ShapeOfCursor(frame.cursor) == CursorShape::kBlock ? 1 : 3;
    if (model.cursorStyle() != style)
      return ::testing::AssertionFailure()
             << "cursor: style " << model.cursorStyle() << " where " << style << " was expected";
  }
  return ::testing::AssertionSuccess();
}

TEST(Renderer, FirstFrameClearsAndDrawsEverything) {
  pc::Frame frame = VgaFrame();
  Put(frame, 0, 0, "Numora", 0x1E);
  // Five characters fill columns 74 to 78, next to the Z in column 79. Among them are codes a
  // terminal would take as controls, 01h and 7Fh, so they must arrive as glyphs, and FFh must
  // arrive as a space.
  Put(frame, 74, 24, "\x01\xB0\xDB\x7F\xFF", 0x4F);
  Put(frame, 79, 24, "Z", 0x70);  // the bottom-right cell, with autowrap off
  frame.cursor = {5, 3, 13, 14, false, 16};
  for (host::ColourDepth depth :
       {host::ColourDepth::kTrueColour, host::ColourDepth::kIndexed256, host::ColourDepth::kAnsi16}) {
    // Without a presented screen nothing is known about what the terminal shows, so the update has
    // to begin with the full clear.
    const TerminalUpdate update = RenderUpdate(std::nullopt, frame, {80, 25}, depth);
    EXPECT_EQ(update.bytes.substr(0, kRepaintStart.size()), kRepaintStart);
    TerminalModel model(80, 25);
    model.Apply(update.bytes);
    EXPECT_TRUE(Shows(model, frame, depth));
  }
}

TEST(Renderer, OneChangedCellSendsOnlyItself) {
  pc::Frame frame = VgaFrame();
  Put(frame, 0, 0, "A", 0x07);
  TerminalUpdate update = RenderUpdate(std::nullopt, frame, {80, 25}, host::ColourDepth::kTrueColour);

  Put(frame, 10, 2, "X", 0x07);
  update = RenderUpdate(std::move(update.presented), frame, {80, 25}, host::ColourDepth::kTrueColour);
  // Terminal positions count from one, so cell (10, 2) is addressed as row 3, column 11. No colour
  // is sent, as attribute 07h is still in force from the first frame.
  EXPECT_EQ(update.bytes, "\x1b[3;11HX");

  // Back one cell; and over one unchanged blank, rewriting it is shorter than a jump.
  Put(frame, 10, 2, "Z", 0x07);
  Put(frame, 12, 2, "W", 0x07);
  update = RenderUpdate(std::move(update.presented), frame, {80, 25}, host::ColourDepth::kTrueColour);
  // After the X the terminal's cursor stands in column 11. The backspace takes it to 10, Z moves
  // it to 11, the rewritten space to 12, and W lands there: four bytes in all.
  EXPECT_EQ(update.bytes, "\bZ W");

  // An unchanged frame must cost nothing, not even a cursor move.
  update = RenderUpdate(std::move(update.presented), frame, {80, 25}, host::ColourDepth::kTrueColour);
  EXPECT_EQ(update.bytes, "");
}

// A long blank run is erased: to the end of the line by EL when the line ends where the screen
// does, by ECH otherwise, so that the margins beside a centred screen keep their own background.
TEST(Renderer, LongBlankRunsAreErased) {
  struct Case {
    TerminalSize terminal;
    std::string_view erase;
  };
  // On 80 columns the erased run reaches the terminal's edge. On 100 columns a margin of 10
  // follows it, which an erase to the end of the line would paint in the run's background.
  for (const Case& c : {Case{{80, 25}, "\x1b[K"}, Case{{100, 25}, "\x1b[40X"}}) {
    pc::Frame frame = VgaFrame();
    Put(frame, 0, 3, std::string(80, 'x'), 0x1E);
    TerminalUpdate update = RenderUpdate(std::nullopt, frame, c.terminal, host::ColourDepth::kAnsi16);
    TerminalModel model(c.terminal.columns, c.terminal.rows);
    model.Apply(update.bytes);

    // The blanks keep attribute 1Eh, so the erased cells must take its background rather than the
    // default; Shows checks this after the update.
    Put(frame, 40, 3, std::string(40, ' '), 0x1E);
    update = RenderUpdate(std::move(update.presented), frame, c.terminal, host::ColourDepth::kAnsi16);
    EXPECT_NE(update.bytes.find(c.erase), std::string::npos) << ::testing::PrintToString(update.bytes);
    model.Apply(update.bytes);
    EXPECT_TRUE(Shows(model, frame, host::ColourDepth::kAnsi16)) << c.terminal.columns << " columns";
  }
}

TEST(Renderer, DacChangeAloneRepaintsTheCellsThatUseIt) {
  struct Case {
    host::ColourDepth depth;
    std::string bytes;
  };
  const Case cases[] = {
      {host::ColourDepth::kTrueColour, "\x1b[H\x1b[38;2;255;0;0mA"},
      {host::ColourDepth::kIndexed256, "\x1b[H\x1b[38;5;196mA"},
      {host::ColourDepth::kAnsi16, ""},  // still nearest to ANSI red: nothing to send
  };
  for (const Case& c : cases) {
    pc::Frame frame = VgaFrame();
    Put(frame, 0, 0, "A", 0x04);
    Put(frame, 5, 0, "B", 0x07);
    TerminalUpdate update = RenderUpdate(std::nullopt, frame, {80, 25}, c.depth);
    SetDac(frame, 4, 0x3F, 0, 0);
    update = RenderUpdate(std::move(update.presented), frame, {80, 25}, c.depth);
    EXPECT_EQ(update.bytes, c.bytes);
  }
}

TEST(Renderer, CentresTheScreenInALargerTerminal) {
  pc::Frame frame = VgaFrame();
  Put(frame, 0, 0, "A", 0x1F);
  Put(frame, 79, 24, "Z", 0x1F);
  frame.cursor = {5, 3, 13, 14, false, 16};
  const TerminalUpdate update = RenderUpdate(std::nullopt, frame, {101, 30}, host::ColourDepth::kTrueColour);
  EXPECT_NE(update.bytes.find("\x1b[3;11H"), std::string::npos);  // the first cell goes to origin 10,2
  TerminalModel model(101, 30);
  model.Apply(update.bytes);
  EXPECT_TRUE(Shows(model, frame, host::ColourDepth::kTrueColour));
  EXPECT_EQ(model.At(10, 2).glyph, "A");
  // The last cell (79, 24) shifted by the origin 10,2. The odd spare column and row go to the
  // right and the bottom: 21 columns split into 10 and 11, 5 rows into 2 and 3.
  EXPECT_EQ(model.At(89, 26).glyph, "Z");
}

TEST(Renderer, TooSmallTerminalShowsTheSizeNeededUntilItGrows) {
  pc::Frame frame = VgaFrame();
  Put(frame, 0, 0, "Hello", 0x1F);
  TerminalUpdate update = RenderUpdate(std::nullopt, frame, {70, 20}, host::ColourDepth::kTrueColour);
  const std::string notice = "Numora Lite needs an 80x25 terminal; this one is 70x20";
  EXPECT_EQ(SizeNotice(80, 25, {70, 20}), notice);
  TerminalModel small(70, 20);
  small.Apply(update.bytes);
  std::string row;
  for (int c = 0; c < 70; ++c) row += small.At(c, 9).glyph;
  // The notice is 54 characters long, which leaves 8 blanks on each side of 70 columns; row 9 is
  // (20 - 1) / 2.
  EXPECT_EQ(row, std::string(8, ' ') + notice + std::string(8, ' '));
  EXPECT_FALSE(small.cursorVisible());

  Put(frame, 0, 0, "World", 0x1F);
  update = RenderUpdate(std::move(update.presented), frame, {70, 20}, host::ColourDepth::kTrueColour);
  // While the notice is up, a change in the frame is not visible, so nothing is sent.
  EXPECT_EQ(update.bytes, "");

  // The terminal now holds the notice and has another size, so cell differences would be
  // meaningless and a full repaint is required.
  update = RenderUpdate(std::move(update.presented), frame, {80, 25}, host::ColourDepth::kTrueColour);
  EXPECT_EQ(update.bytes.substr(0, kRepaintStart.size()), kRepaintStart);
  TerminalModel grown(80, 25);
  grown.Apply(update.bytes);
  EXPECT_TRUE(Shows(grown, frame, host::ColourDepth::kTrueColour));

  // A notice wider than the terminal is cut, never wrapped.
  update = RenderUpdate(std::nullopt, frame, {20, 5}, host::ColourDepth::kTrueColour);
  TerminalModel tiny(20, 5);
  tiny.Apply(update.bytes);
  std::string cut;
  for (int c = 0; c < 20; ++c) cut += tiny.At(c, 2).glyph;
  // The cut falls before the sizes in the text, so the notice made for 70x20 serves for comparison
  // here although this terminal is 20x5.
  EXPECT_EQ(cut, notice.substr(0, 20));
}

TEST(Renderer, CursorShapeAndVisibility) {
  struct Case {
    pc::CursorState cursor;
    std::string tail;  // what the update ends with
  };
  const Case cases[] = {
      {{5, 3, 13, 14, false, 16}, "\x1b[3 q\x1b[4;6H\x1b[?25h"},
      {{5, 3, 0, 15, false, 16}, "\x1b[1 q\x1b[4;6H\x1b[?25h"},
      {{5, 3, 5, 6, false, 8}, "\x1b[3 q\x1b[4;6H\x1b[?25h"},
      {{5, 3, 13, 14, true, 16}, "\x1b[?25l"},
      {{5, 3, 14, 13, false, 16}, "\x1b[?25l"},  // start below end: a VGA shows none
  };
  for (const Case& c : cases) {
    pc::Frame frame = VgaFrame();
    frame.cursor = c.cursor;
    const std::string bytes = RenderUpdate(std::nullopt, frame, {80, 25}, host::ColourDepth::kAnsi16).bytes;
    // Guards the subtraction below: with fewer bytes than the tail, the unsigned difference would
    // wrap and substr would throw.
    ASSERT_GE(bytes.size(), c.tail.size());
    EXPECT_EQ(bytes.substr(bytes.size() - c.tail.size()), c.tail);
  }
  struct ShapeCase {
    uint8_t start, height;
    CursorShape shape;
  };
  // The shape follows from where the start line lies within the cell's height: 8 of 16, exactly
  // half way, is still a block, while 11 of 14 is an underline. The end line is 15 throughout,
  // even for cells of 8 lines.
  for (const ShapeCase& s : {ShapeCase{13, 16, CursorShape::kUnderline}, ShapeCase{11, 14, CursorShape::kUnderline},
                             ShapeCase{6, 8, CursorShape::kUnderline}, ShapeCase{8, 16, CursorShape::kBlock},
                             ShapeCase{0, 16, CursorShape::kBlock}, ShapeCase{2, 14, CursorShape::kBlock}}) {
    EXPECT_EQ(ShapeOfCursor({0, 0, s.start, 15, false, s.height}), s.shape) << int{s.start} << "/" << int{s.height};
  }

  // Moving a visible cursor sends only the move.
  pc::Frame frame = VgaFrame();
  frame.cursor = {5, 3, 13, 14, false, 16};
  TerminalUpdate update = RenderUpdate(std::nullopt, frame, {80, 25}, host::ColourDepth::kAnsi16);
  frame.cursor.column = 7;
  update = RenderUpdate(std::move(update.presented), frame, {80, 25}, host::ColourDepth::kAnsi16);
  // Two columns forward, from 5 to 7; style and visibility are unchanged and are not repeated.
  EXPECT_EQ(update.bytes, "\x1b[2C");
}

TEST(Renderer, MonochromeUsesBoldUnderlineAndBlink) {
  pc::Frame frame = VgaFrame();
  frame.monochrome = true;
  Put(frame, 0, 0, "U", 0x01);
  Put(frame, 1, 0, "B", 0x0F);
  Put(frame, 2, 0, "K", 0x87);
  Put(frame, 3, 0, "R", 0x70);
  Put(frame, 4, 0, "I", 0x00);
  Put(frame, 5, 0, " ", 0x01);  // an underlined blank still shows its line
  for (host::ColourDepth depth : {host::ColourDepth::kTrueColour, host::ColourDepth::kAnsi16}) {
    TerminalModel model(80, 25);
    model.Apply(RenderUpdate(std::nullopt, frame, {80, 25}, depth).bytes);
    EXPECT_TRUE(Shows(model, frame, depth));
    EXPECT_TRUE(model.At(0, 0).underline);
    EXPECT_TRUE(model.At(1, 0).bold);
    EXPECT_TRUE(model.At(2, 0).blink);
    EXPECT_TRUE(model.At(5, 0).underline);
    // Attribute 00h is invisible text: the glyph is still sent, and equal colours are what hides
    // it.
    EXPECT_EQ(model.At(4, 0).foreground, model.At(4, 0).background);
  }
}

// The splash screen's fade: 25 DAC writes from the saved palette to black. Each must show.
TEST(Renderer, EveryFadeStepChangesTheScreen) {
  pc::Frame frame = VgaFrame();
  for (int colour = 0; colour < 16; ++colour) {
    // Pairs each background with the complementary foreground, so all 16 colours appear in both
    // roles. With 256 colours a small step may leave some of them on the same index; the wide
    // choice gives every step something that changes.
    Put(frame, colour * 2, 0, "\xB1\xB1", static_cast<uint8_t>((colour << 4) | (15 - colour)));
  }
  Put(frame, 0, 1, std::string(80, '\xB1'), 0x72);
  const auto saved = frame.dac;
  for (host::ColourDepth depth : {host::ColourDepth::kTrueColour, host::ColourDepth::kIndexed256}) {
    frame.dac = saved;
    TerminalUpdate update = RenderUpdate(std::nullopt, frame, {80, 25}, depth);
    for (int step = 1; step <= 24; ++step) {
      const double factor = 1.0 - step / 24.0;
      // Each step scales the saved palette, not the last result, so rounding errors do not build
      // up. A component of 63 becomes 60 at step 1 (60.375 rounded) and 0 at step 24.
      for (size_t i = 0; i < 64 * 3; ++i) frame.dac[i] = static_cast<uint8_t>(std::lround(saved[i] * factor));
      update = RenderUpdate(std::move(update.presented), frame, {80, 25}, depth);
      EXPECT_NE(update.bytes, "") << "step " << step;
    }
  }
}

// Many random frames one after another; after each update the terminal must show exactly the frame.
TEST(Renderer, SuccessiveUpdatesKeepTheTerminalEqualToTheFrame) {
  // The fixed seed gives the same frames on every run of a build, so a failing round can be
  // repeated.
  std::mt19937 random(1234);
  auto pick = [&random](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const TerminalSize sizes[] = {{80, 25}, {81, 26}, {120, 40}};
  for (host::ColourDepth depth :
       {host::ColourDepth::kTrueColour, host::ColourDepth::kIndexed256, host::ColourDepth::kAnsi16}) {
    for (TerminalSize size : sizes) {
      pc::Frame frame = VgaFrame();
      TerminalModel model(size.columns, size.rows);
      std::optional<PresentedScreen> presented;
      for (int round = 0; round < 40; ++round) {
        // About a third of the rounds change up to 200 cells and the rest at most 11, sometimes
        // none, so dense updates, sparse ones and bare cursor moves all follow one another.
        const int changes = pick(3) == 0 ? 200 : pick(12);
        for (int i = 0; i < changes; ++i) {
          const char c = static_cast<char>(pick(4) == 0 ? ' ' : pick(256));
          Put(frame, pick(80), pick(25), std::string(1, c), static_cast<uint8_t>(pick(256)));
        }
        if (pick(4) == 0) {
          SetDac(frame, pick(64), static_cast<uint8_t>(pick(64)), static_cast<uint8_t>(pick(64)),
                 static_cast<uint8_t>(pick(64)));
        }
        // Toggling blink or monochrome changes how cells look while their characters and
        // attributes stay the same; an update that compared only those bytes would miss it.
        if (pick(10) == 0) frame.blinkEnabled = !frame.blinkEnabled;
        if (pick(15) == 0) frame.monochrome = !frame.monochrome;
        frame.cursor = {static_cast<uint8_t>(pick(80)),
                        static_cast<uint8_t>(pick(25)),
                        static_cast<uint8_t>(pick(16)),
                        15,
                        pick(3) == 0,
                        16};
        TerminalUpdate update = RenderUpdate(std::move(presented), frame, size, depth);
        // The model is not cleared between rounds, so a cell left wrong by one update is still
        // there to be found instead of being hidden by a repaint.
        model.Apply(update.bytes);
        presented = std::move(update.presented);
        SCOPED_TRACE("depth " + std::to_string(static_cast<int>(depth)) + ", terminal " + std::to_string(size.columns) +
                     "x" + std::to_string(size.rows) + ", round " + std::to_string(round));
        ASSERT_TRUE(Shows(model, frame, depth));
      }
    }
  }
}

// Working out only the rows that changed gives what a full repaint gives, frame after frame of
// a whole run: its fades change the DAC, its windows and menus change a few cells.
TEST(Renderer, AFrameRenderedAfterTheLastShowsWhatAFullRepaintShows) {
  support::Session s;
  support::ScriptWholeRun(s.host, "mixed");
  s.Run(RunNumora);
  const auto& frames = s.host.Frames();
  // Without this, a run that recorded no frames would pass by never entering the loop.
  ASSERT_GT(frames.size(), 20u);
  for (const host::ColourDepth depth :
       {host::ColourDepth::kTrueColour, host::ColourDepth::kIndexed256, host::ColourDepth::kAnsi16}) {
    std::optional<PresentedScreen> presented;
    for (size_t i = 0; i < frames.size(); ++i) {
      const pc::Frame& frame = frames[i].frame;
      TerminalUpdate update = RenderUpdate(std::move(presented), frame, {80, 25}, depth);
      // Compares the cells each path believes are on the terminal, not the bytes, which differ
      // because a full repaint sends everything. Both start from the same frame, so a row wrongly
      // taken as unchanged shows up as a difference.
      ASSERT_TRUE(update.presented.cells == FullRepaint(frame, {80, 25}, depth).presented.cells)
          << "frame " << i << " at " << frames[i].at << " us";
      presented = std::move(update.presented);
    }
  }
}

}  // namespace
}  // namespace term
