#pragma once
// How tests say that a screen is not the one expected: which cell, counted from 1 as the system
// counts (column 1..80, row 1..25), which of its properties (character, attribute, cursor,
// writing area), and a few rows around the cell rather than two whole screens:
//
//   cell (12, 5): character 'A' where 'B' was expected (3 cells differ)
//
// Each check is a ::testing::AssertionResult, for EXPECT_TRUE(SameScreen(before, StateOf(pc))).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "pc/pc.h"
#include "pc/seam/frame.h"

namespace support {

// "cell (12, 5)".
std::string CellName(int column, int row);
// "cell (12, 5): character 'A' where 'B' was expected".
std::string CellDifference(int column, int row, const std::string& property, const std::string& actual,
                           const std::string& expected);
// A character as failures name it: 'A', or with its code where the glyph alone is unclear: '┌' (DA).
std::string CharacterName(uint8_t code);
// An attribute as two hex digits: 1F.
std::string AttributeName(uint8_t attribute);

// A region of text cells, one string per cell (a glyph, two hex digits, a letter), with the
// screen column and row of its top-left cell.
struct CellTexts {
  int left = 1;
  int top = 1;
  std::vector<std::vector<std::string>> rows;
};
// The rows around (column, row) of both, side by side, with the cell marked.
std::string Neighbourhood(const CellTexts& expected, const CellTexts& actual, int column, int row);

// Characters and attributes of every cell.
::testing::AssertionResult SameCells(const pc::Frame& expected, const pc::Frame& actual);
// The same within columns left..right of rows top..bottom, 1-based inclusive.
::testing::AssertionResult SameCells(const pc::Frame& expected, const pc::Frame& actual, int left, int top, int right,
                                     int bottom);
// Where the cursor stands, its shape (scan lines) and whether it shows.
::testing::AssertionResult SameCursor(const pc::CursorState& expected, const pc::CursorState& actual);
::testing::AssertionResult SameCellsAndCursor(const pc::Frame& expected, const pc::Frame& actual);

// The writing area of MainScreen, 1-based and inclusive, and whether it is in force.
struct WritingArea {
  int left = 1, top = 1, right = 80, bottom = 25;
  bool inForce = false;
  bool operator==(const WritingArea&) const = default;
};
// Everything a piece of the user interface must give back when it goes: the cells (read with
// the pointer out of the way, so that where it was left does not matter), the cursor, the
// writing area and whether the pointer shows.
struct ScreenState {
  pc::Frame frame;
  WritingArea area;
  bool pointerShown = false;
};
ScreenState StateOf(pc::Pc& pc);
::testing::AssertionResult SameScreen(const ScreenState& expected, const ScreenState& actual);

// The text pictures of screen_picture.h, checked against the expected text: rows top..bottom,
// columns left..right, 1-based inclusive.
::testing::AssertionResult PictureIs(const pc::Frame& frame, int left, int top, int right, int bottom,
                                     const std::string& expected);
::testing::AssertionResult PictureIs(pc::Pc& pc, int left, int top, int right, int bottom, const std::string& expected);
::testing::AssertionResult GlyphPictureIs(const pc::Frame& frame, int left, int top, int right, int bottom,
                                          const std::string& expected);
::testing::AssertionResult GlyphPictureIs(pc::Pc& pc, int left, int top, int right, int bottom,
                                          const std::string& expected);
::testing::AssertionResult AttributesAre(const pc::Frame& frame, int left, int top, int right, int bottom,
                                         const std::string& expected);
::testing::AssertionResult AttributesAre(pc::Pc& pc, int left, int top, int right, int bottom,
                                         const std::string& expected);
::testing::AssertionResult AttributeLettersAre(const pc::Frame& frame, int left, int top, int right, int bottom,
                                               const std::map<uint8_t, char>& legend, const std::string& expected);
::testing::AssertionResult AttributeLettersAre(pc::Pc& pc, int left, int top, int right, int bottom,
                                               const std::map<uint8_t, char>& legend, const std::string& expected);

}  // namespace support
