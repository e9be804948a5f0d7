/*
 * Cuts regions of screens and expected texts into grids with one string per cell, and words the
 * first difference as a gtest result. The functions of screen_picture.h supply the text, a
 * stepping function tells SplitPicture how long a cell is, and Compare walks the two grids, asking
 * its namers how to describe a cell and Neighbourhood for the rows around it. Positions count from
 * 1 throughout, while frames and cursor states count from 0, so 1 is taken off or added where the
 * two meet. Combined checks stop at the first failure: characters, attributes, cursor, writing
 * area, then pointer.
 */
#include "support/screen_compare.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

#include "host/text/cp437.h"
#include "support/screen_picture.h"
#include "ui/input/mouse_input.h"
#include "ui/screen/screen.h"

namespace support {

namespace {

// How many columns a cell's text takes on a terminal: its code points.
size_t Width(const std::string& text) {
  // UTF-8 continuation bytes have the form 10xxxxxx, so counting all the others counts code
  // points: "┌─" has six bytes and gives 2.
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The cells of a picture the way screen_picture.h writes it: rows ended by newlines.
std::vector<std::vector<std::string>> SplitPicture(const std::string& text,
                                                   size_t (*next)(const std::string&, size_t)) {
  // A last row without a newline is still taken: its end becomes the text's size, and the next
  // start lies beyond it. An empty text gives no rows, a lone newline one empty row.
  std::vector<std::vector<std::string>> rows;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::vector<std::string> row;
    for (size_t i = start; i < end;) {
      // Clipped to the row, so that an odd digit at the end of a two-digit picture becomes a short
      // cell of its own instead of swallowing the newline. For "1F0" the cells are "1F" and "0".
      const size_t length = std::min(next(text, i), end - i);
      row.push_back(text.substr(i, length));
      i += length;
    }
    rows.push_back(std::move(row));
    start = end + 1;
  }
  return rows;
}

// The steppers for SplitPicture return the byte length of the cell that starts at the given
// position. One byte suits code page 437 characters and attribute letters, two suit attributes in
// hex.
size_t OneByte(const std::string&, size_t) { return 1; }
size_t TwoBytes(const std::string&, size_t) { return 2; }
size_t OneCodePoint(const std::string& text, size_t at) {
  // The first byte is taken whatever it is, so the length is at least 1 and the splitting loop
  // always moves on; the continuation bytes after it join the same cell.
  size_t length = 1;
  while (at + length < text.size() && (text[at + length] & 0xC0) == 0x80) ++length;
  return length;
}

CellTexts Texts(int left, int top, const std::string& picture, size_t (*next)(const std::string&, size_t)) {
  return {left, top, SplitPicture(picture, next)};
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

using Namer = std::function<std::string(const std::string& text, int column, int row)>;

// The first cell in reading order where the two differ, named with the property; then any
// difference in the number of rows or cells.
::testing::AssertionResult Compare(const CellTexts& expected, const CellTexts& actual, const std::string& property,
                                   const Namer& nameActual, const Namer& nameExpected) {
  int firstColumn = 0, firstRow = 0, differing = 0;
  std::string first;
  // Only rows and cells that both grids have are walked here. Sizes are checked afterwards, so a
  // wrong cell is reported in preference to a missing one.
  const size_t rows = std::min(expected.rows.size(), actual.rows.size());
  for (size_t r = 0; r < rows; ++r) {
    const auto& want = expected.rows[r];
    const auto& got = actual.rows[r];
    for (size_t c = 0; c < std::min(want.size(), got.size()); ++c) {
      if (want[c] == got[c]) continue;
      // Later differences are only counted. The message and the position stay those of the first,
      // and the namers run once per failure.
      if (differing++ > 0) continue;
      // An index in the grid becomes a screen position: with left = 10, c = 2 is column 12. Both
      // grids must therefore start at the same corner, as they do in the calls here.
      firstColumn = actual.left + static_cast<int>(c);
      firstRow = actual.top + static_cast<int>(r);
      first = CellDifference(firstColumn, firstRow, property, nameActual(got[c], firstColumn, firstRow),
                             nameExpected(want[c], firstColumn, firstRow));
    }
  }
  if (differing > 0) {
    if (differing > 1) first += " (" + std::to_string(differing) + " cells differ)";
    return ::testing::AssertionFailure() << first << "\n" << Neighbourhood(expected, actual, firstColumn, firstRow);
  }
  // Reached only when all the shared cells agree. An expected row of 9 characters for a region 10
  // columns wide ends up here, as "10 cells where 9 were expected".
  for (size_t r = 0; r < rows; ++r)
    if (expected.rows[r].size() != actual.rows[r].size())
      return ::testing::AssertionFailure()
             << "row " << actual.top + static_cast<int>(r) << ": " << actual.rows[r].size() << " cells where "
             << expected.rows[r].size() << " were expected";
  if (expected.rows.size() != actual.rows.size())
    return ::testing::AssertionFailure() << actual.rows.size() << " rows from row " << actual.top << " where "
                                         << expected.rows.size() << " were expected";
  return ::testing::AssertionSuccess();
}

// A whole-line picture ends with a newline; an expected one without it is a mistake to show.
::testing::AssertionResult Ended(const std::string& expected) {
  // An empty text passes this check; Compare then reports the missing rows if the region has any.
  if (!expected.empty() && expected.back() != '\n')
    return ::testing::AssertionFailure() << "the expected picture's last row has no newline";
  return ::testing::AssertionSuccess();
}

std::string Shape(const pc::CursorState& c) {
  return "lines " + std::to_string(c.start) + "-" + std::to_string(c.end) + " of " + std::to_string(c.cellHeight);
}

std::string Area(const WritingArea& a) {
  return "(" + std::to_string(a.left) + ", " + std::to_string(a.top) + ")-(" + std::to_string(a.right) + ", " +
         std::to_string(a.bottom) + ")" + (a.inForce ? " in force" : " not in force");
}

}  // namespace

std::string CellName(int column, int row) {
  return "cell (" + std::to_string(column) + ", " + std::to_string(row) + ")";
}

std::string CellDifference(int column, int row, const std::string& property, const std::string& actual,
                           const std::string& expected) {
  return CellName(column, row) + ": " + property + " " + actual + " where " + expected + " was expected";
}

std::string CharacterName(uint8_t code) {
  if (code >= 0x20 && code <= 0x7E) return Quoted(std::string(1, static_cast<char>(code)));
  // A byte makes five characters here, such as " (DA)", and the terminator makes six.
  char hex[8];
  std::snprintf(hex, sizeof hex, " (%02X)", code);
  return Quoted(std::string(host::Cp437ToUtf8(code))) + hex;
}

std::string AttributeName(uint8_t attribute) {
  // Two digits and the terminator. The leading zero is kept, so attribute 7 reads "07".
  char hex[3];
  std::snprintf(hex, sizeof hex, "%02X", attribute);
  return hex;
}

std::string Neighbourhood(const CellTexts& expected, const CellTexts& actual, int column, int row) {
  constexpr int kAcross = 8, kDown = 2;
  // The window is cut to the rows both grids have, which is what lets the row lookup below go
  // without a check. For cell (12, 5) in a region of 25 rows from (1, 1) it starts at column 4 and
  // covers rows 3 to 7. The right side is not cut here, as `line` skips columns a row does not
  // have.
  const int left = std::max({column - kAcross, expected.left, actual.left});
  const int top = std::max({row - kDown, expected.top, actual.top});
  const int bottom = std::min({row + kDown, expected.top + static_cast<int>(expected.rows.size()) - 1,
                               actual.top + static_cast<int>(actual.rows.size()) - 1});
  // One row's cells from `left` to kAcross past the column, and where the column starts in it.
  auto line = [&](const CellTexts& texts, int r, size_t& caret) {
    // `r` must be a row of this grid, which top and bottom ensure for both.
    const auto& cells = texts.rows[static_cast<size_t>(r - texts.top)];
    std::string out;
    caret = 0;
    for (int c = left; c <= column + kAcross; ++c) {
      // The caret is measured in terminal columns rather than cells, as a hex attribute takes two:
      // eight such cells before the marked one put it at 16.
      if (c == column) caret = Width(out);
      const int i = c - texts.left;
      // Past the end of a short row nothing is added, so lines can differ in length. The index
      // cannot be negative, since `left` is never smaller than the grid's own left.
      if (i < static_cast<int>(cells.size())) out += cells[static_cast<size_t>(i)];
    }
    return out;
  };
  size_t width = 0, caret = 0;
  // A first pass finds the widest expected line, so that the actual halves can all begin in the
  // same column. The caret it yields is not used.
  for (int r = top; r <= bottom; ++r) width = std::max(width, Width(line(expected, r, caret)));
  std::ostringstream out;
  out << "  expected | actual, from column " << left << ":\n";
  size_t wantCaret = 0, gotCaret = 0;
  for (int r = top; r <= bottom; ++r) {
    // Only the marked row's caret positions are kept; those of the other rows go to the spare
    // variable, or they would overwrite them.
    const std::string want = line(expected, r, r == row ? wantCaret : caret);
    const std::string got = line(actual, r, r == row ? gotCaret : caret);
    char number[8];
    // The marker, four digits and two spaces make a prefix of 7 characters, which the caret line
    // below counts on.
    std::snprintf(number, sizeof number, "%4d", r);
    // The padding is worked out from code points. Byte counts would push the separator out of line
    // in rows with box characters.
    out << (r == row ? ">" : " ") << number << "  " << want << std::string(width - Width(want), ' ') << " | " << got
        << "\n";
  }
  // The spaces between the two carets: the second belongs at 7 + width + 3 + gotCaret, and the
  // first has used everything up to 7 + wantCaret. With width 17 and both carets at 8 the gap is
  // 17 + 3 + 8 - 9 = 19, which puts the carets at offsets 15 and 35.
  const size_t gap = width + 3 + gotCaret - std::min(width, wantCaret + 1);
  out << std::string(7 + wantCaret, ' ') << "^" << std::string(gap, ' ') << "^";
  return out.str();
}

::testing::AssertionResult SameCells(const pc::Frame& expected, const pc::Frame& actual) {
  // A different screen size is told as such before any cell is looked at. Otherwise the region is
  // the whole screen, counted from 1.
  if (expected.columns != actual.columns || expected.rows != actual.rows)
    return ::testing::AssertionFailure() << actual.columns << "x" << actual.rows << " cells where " << expected.columns
                                         << "x" << expected.rows << " were expected";
  return SameCells(expected, actual, 1, 1, actual.columns, actual.rows);
}

::testing::AssertionResult SameCells(const pc::Frame& expected, const pc::Frame& actual, int left, int top, int right,
                                     int bottom) {
  // Long runs compare screens thousands of times: the pictures are made only for a failure.
  bool same = expected.columns == actual.columns && expected.cells.size() == actual.cells.size();
  // Frames of different layout skip this loop, since offsets worked out for one would not fit the
  // other. It stops at the first row that differs.
  for (int row = top; row <= bottom && same; ++row) {
    // Cells take two bytes each, row after row. In 80 columns, column 3 of row 2 starts at (80 + 3
    // - 1) * 2 = 164.
    const auto from = static_cast<long>(((row - 1) * expected.columns + left - 1) * 2);
    // One past the last byte of column `right`: for columns 3 to 5 of row 2 that is 170, six bytes
    // after the start.
    const auto to = static_cast<long>(((row - 1) * expected.columns + right) * 2);
    same = std::equal(expected.cells.begin() + from, expected.cells.begin() + to, actual.cells.begin() + from);
  }
  if (same) return ::testing::AssertionSuccess();
  // These namers leave the grid's text aside and read the frame, so that the message can give the
  // character's code, which a glyph alone does not carry.
  const auto characters = Compare(
      Texts(left, top, GlyphPicture(expected, left, top, right, bottom), OneCodePoint),
      Texts(left, top, GlyphPicture(actual, left, top, right, bottom), OneCodePoint), "character",
      [&](const std::string&, int c, int r) { return CharacterName(actual.Char(c - 1, r - 1)); },
      [&](const std::string&, int c, int r) { return CharacterName(expected.Char(c - 1, r - 1)); });
  // Attributes are looked at only when no glyph differs, so one failure speaks of one property.
  if (!characters) return characters;
  // The two hex digits in the grid already are the attribute's name.
  const Namer hex = [](const std::string& text, int, int) { return text; };
  return Compare(Texts(left, top, Attributes(expected, left, top, right, bottom), TwoBytes),
                 Texts(left, top, Attributes(actual, left, top, right, bottom), TwoBytes), "attribute", hex, hex);
}

::testing::AssertionResult SameCursor(const pc::CursorState& expected, const pc::CursorState& actual) {
  // Checked first, but two hidden cursors must still agree in place and shape below.
  if (expected.hidden != actual.hidden)
    return ::testing::AssertionFailure() << "cursor: " << (actual.hidden ? "hidden" : "shown") << " where "
                                         << (expected.hidden ? "hidden" : "shown") << " was expected";
  // Cursor states count from 0 and messages from 1, so a cursor at column 0, row 0 is named cell
  // (1, 1).
  if (expected.column != actual.column || expected.row != actual.row)
    return ::testing::AssertionFailure() << "cursor: at " << CellName(actual.column + 1, actual.row + 1) << " where "
                                         << CellName(expected.column + 1, expected.row + 1) << " was expected";
  if (expected.start != actual.start || expected.end != actual.end || expected.cellHeight != actual.cellHeight)
    return ::testing::AssertionFailure() << "cursor: shape " << Shape(actual) << " where " << Shape(expected)
                                         << " was expected";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult SameCellsAndCursor(const pc::Frame& expected, const pc::Frame& actual) {
  if (auto cells = SameCells(expected, actual); !cells) return cells;
  return SameCursor(expected.cursor, actual.cursor);
}

ScreenState StateOf(pc::Pc& pc) {
  ScreenState state;
  // Has to be read before the pointer is hidden, as it also decides whether it is shown again.
  state.pointerShown = MouseInput.Visible();
  MouseInput.Hide();
  // Taken between Hide and Show, so that the frame has the cell under the pointer and not the
  // pointer itself.
  state.frame = pc.MakeFrame();
  // A pointer that was hidden stays hidden, so taking the state does not change what a later one
  // reports.
  if (state.pointerShown) MouseInput.Show();
  uint8_t l = 0, t = 0, r = 0, b = 0;
  MainScreen.GetWritingArea(l, t, r, b);
  // The order is that of WritingArea's fields: left, top, right, bottom, then whether it is in
  // force.
  state.area = {l, t, r, b, MainScreen.WritingAreaActive()};
  return state;
}

::testing::AssertionResult SameScreen(const ScreenState& expected, const ScreenState& actual) {
  if (auto cells = SameCellsAndCursor(expected.frame, actual.frame); !cells) return cells;
  // All five fields count, so two areas that are not in force must still have the same corners.
  if (expected.area != actual.area)
    return ::testing::AssertionFailure() << "writing area: " << Area(actual.area) << " where " << Area(expected.area)
                                         << " was expected";
  if (expected.pointerShown != actual.pointerShown)
    return ::testing::AssertionFailure() << "mouse pointer: " << (actual.pointerShown ? "shown" : "hidden") << " where "
                                         << (expected.pointerShown ? "shown" : "hidden") << " was expected";
  return ::testing::AssertionSuccess();
}

::testing::AssertionResult PictureIs(const pc::Frame& frame, int left, int top, int right, int bottom,
                                     const std::string& expected) {
  // Has to be asked separately, since SplitPicture takes a last row with or without its newline.
  if (auto ended = Ended(expected); !ended) return ended;
  // A cell is one code page 437 byte, so its name follows from the text alone. The expected text
  // needs such bytes too: a box corner is the byte DA, not its UTF-8 form.
  const Namer name = [](const std::string& text, int, int) { return CharacterName(static_cast<uint8_t>(text[0])); };
  return Compare(Texts(left, top, expected, OneByte),
                 Texts(left, top, Picture(frame, left, top, right, bottom), OneByte), "character", name, name);
}

::testing::AssertionResult GlyphPictureIs(const pc::Frame& frame, int left, int top, int right, int bottom,
                                          const std::string& expected) {
  if (auto ended = Ended(expected); !ended) return ended;
  // Here the expected text is UTF-8 and is cut by code points, so a box corner of three bytes is
  // one cell. The message shows the glyph without a code.
  const Namer name = [](const std::string& text, int, int) { return Quoted(text); };
  return Compare(Texts(left, top, expected, OneCodePoint),
                 Texts(left, top, GlyphPicture(frame, left, top, right, bottom), OneCodePoint), "character", name,
                 name);
}

::testing::AssertionResult AttributesAre(const pc::Frame& frame, int left, int top, int right, int bottom,
                                         const std::string& expected) {
  if (auto ended = Ended(expected); !ended) return ended;
  const Namer name = [](const std::string& text, int, int) { return text; };
  // Two characters make a cell: "1F07" and a newline are a row of two. Letters must be upper case,
  // since the digits are compared as text with what Attributes prints.
  return Compare(Texts(left, top, expected, TwoBytes),
                 Texts(left, top, Attributes(frame, left, top, right, bottom), TwoBytes), "attribute", name, name);
}

::testing::AssertionResult AttributeLettersAre(const pc::Frame& frame, int left, int top, int right, int bottom,
                                               const std::map<uint8_t, char>& legend, const std::string& expected) {
  if (auto ended = Ended(expected); !ended) return ended;
  // The actual attribute with its letter, as a letter alone would not say what '?' stands for.
  const Namer actual = [&frame](const std::string& text, int c, int r) {
    // Read from the frame at the same position, from 0. An attribute 4E that the legend lacks is
    // named '?' (4E).
    return Quoted(text) + " (" + AttributeName(frame.Attr(c - 1, r - 1)) + ")";
  };
  // The expected side has only its letter: a legend may give one letter to several attributes, so
  // no single code could be named.
  const Namer wanted = [](const std::string& text, int, int) { return Quoted(text); };
  return Compare(Texts(left, top, expected, OneByte),
                 Texts(left, top, AttributeLetters(frame, left, top, right, bottom, legend), OneByte), "attribute",
                 actual, wanted);
}

::testing::AssertionResult PictureIs(pc::Pc& pc, int left, int top, int right, int bottom,
                                     const std::string& expected) {
  return PictureIs(pc.MakeFrame(), left, top, right, bottom, expected);
}

::testing::AssertionResult GlyphPictureIs(pc::Pc& pc, int left, int top, int right, int bottom,
                                          const std::string& expected) {
  return GlyphPictureIs(pc.MakeFrame(), left, top, right, bottom, expected);
}

::testing::AssertionResult AttributesAre(pc::Pc& pc, int left, int top, int right, int bottom,
                                         const std::string& expected) {
  return AttributesAre(pc.MakeFrame(), left, top, right, bottom, expected);
}

::testing::AssertionResult AttributeLettersAre(pc::Pc& pc, int left, int top, int right, int bottom,
                                               const std::map<uint8_t, char>& legend, const std::string& expected) {
  // The letters and the codes in the message come from the same frame, a temporary that lives
  // until the call returns.
  return AttributeLettersAre(pc.MakeFrame(), left, top, right, bottom, legend, expected);
}

}  // namespace support
