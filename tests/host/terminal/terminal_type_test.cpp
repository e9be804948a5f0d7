#include "host/terminal/terminal_type.h"

#include <gtest/gtest.h>

namespace {

// Only a terminal that says it cannot move its cursor is refused; a name not known here is
// taken as xterm-like, not turned away.
TEST(TerminalType, OnlyATerminalThatCannotMoveItsCursorIsRefused) {
  EXPECT_EQ(term::RefusedTerminal("dumb"), "TERM=dumb: numora needs a terminal that can move its cursor");
  EXPECT_EQ(term::RefusedTerminal(""),
            "TERM is empty or not set: numora needs a terminal that can move its cursor (set TERM to its type, such "
            "as xterm)");
  for (const char* usable :
       {"xterm", "xterm-256color", "linux", "screen", "tmux-256color", "vt100", "rxvt-unicode", "frobterm"})
    EXPECT_EQ(term::RefusedTerminal(usable), "") << usable;
}

}  // namespace
