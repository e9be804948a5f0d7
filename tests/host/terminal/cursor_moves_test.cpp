/*
 * Checks the cursor-move encoder against exact byte strings, so a move that lands in the right
 * place but costs an extra byte fails too. An absent row or column in the starting position means
 * that it is unknown.
 */
#include "host/terminal/cursor_moves.h"

#include <gtest/gtest.h>

namespace term {
namespace {

TEST(CursorMoves, TakesTheShortestSequence) {
  struct Case {
    CursorKnowledge from;
    int row, column;
    std::string bytes;
  };
  // Targets count from 0 and the sequences from 1, so row 2, column 10 becomes 3;11. Three
  // backspaces beat the four-byte CUB; at four columns the lengths tie and CUB is expected.
  const Case cases[] = {
      {{3, 10}, 3, 10, ""},
      {{}, 0, 0, "\x1b[H"},
      {{}, 4, 0, "\x1b[5H"},
      {{}, 2, 10, "\x1b[3;11H"},
      {{3, 10}, 3, 11, "\x1b[C"},
      {{3, 10}, 3, 14, "\x1b[4C"},
      {{3, 10}, 3, 9, "\b"},
      {{3, 10}, 3, 7, "\b\b\b"},
      {{3, 10}, 3, 6, "\x1b[4D"},
      {{3, 50}, 3, 0, "\r"},
      {{3, std::nullopt}, 3, 0, "\r"},
      {{3, std::nullopt}, 3, 20, "\x1b[21G"},  // column unknown after the last column
      {{3, std::nullopt}, 4, 0, "\n\r"},
      {{3, 40}, 5, 0, "\n\n\r"},
      {{13, 40}, 18, 0, "\x1b[5E"},
      {{30, std::nullopt}, 31, 1, "\n\x1b[2G"},
      {{3, std::nullopt}, 4, 10, "\n\x1b[11G"},
      {{3, std::nullopt}, 10, 10, "\x1b[11;11H"},  // a tie goes to CUP
      {{3, 10}, 4, 10, "\n"},
      {{3, 10}, 6, 10, "\n\n\n"},
      {{3, 10}, 7, 10, "\x1b[4B"},
      {{3, 10}, 1, 10, "\x1b[2A"},
      {{20, 79}, 2, 10, "\x1b[3;11H"},
      {{std::nullopt, 5}, 3, 5, "\x1b[4;6H"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCursorMove(out, c.from, c.row, c.column);
    EXPECT_EQ(out, c.bytes) << "to " << c.row << "," << c.column;
  }
}

}  // namespace
}  // namespace term
