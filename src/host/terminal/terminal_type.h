#pragma once
// Whether the terminal TERM names can show the screen at all.
#include <string>
#include <string_view>

namespace term {

// Why the terminal `term` names cannot show the screen, or "" when it can. Only a terminal that
// says it cannot move its cursor is refused: "dumb", or none named (TERM empty or not set). Any
// other name, known or not, is taken to understand xterm's sequences.
std::string RefusedTerminal(std::string_view term);

}  // namespace term
