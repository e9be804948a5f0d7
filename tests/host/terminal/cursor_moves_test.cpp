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
  const Case cases[] = {
      {{3, 10}, 3, 10, ""},
      {{}, 0, 0, "\x1b[H"},
      {{}, 4, 0, "\x1b[5H"},
      {{}, 2, 10, "\x1b[3;11H"},
      {{3, 10}, 3, 11, "\x1b[C"},
      {{3, 10}, 3, 14, "\x1b[4C"},
      {{3, 10}, 3, 9, "\x1b[D"},
      {{3, 50}, 3, 0, "\x1b[G"},
      {{3, std::nullopt}, 3, 20, "\x1b[21G"},  // column unknown after the last column
      {{3, std::nullopt}, 4, 0, "\x1b[E"},
      {{30, std::nullopt}, 31, 1, "\x1b[E\x1b[C"},
      {{3, std::nullopt}, 4, 10, "\x1b[5;11H"},  // a tie goes to CUP
      {{3, 10}, 4, 10, "\x1b[B"},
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
