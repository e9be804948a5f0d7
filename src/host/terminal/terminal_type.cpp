/*
 * Compares the TERM value with the empty string and "dumb", and words a refusal for just those
 * two.
 */
#include "host/terminal/terminal_type.h"

namespace term {

std::string RefusedTerminal(std::string_view term) {
  if (term.empty())
    return "TERM is empty or not set: numora needs a terminal that can move its cursor (set TERM to its type, "
           "such as xterm)";
  if (term == "dumb") return "TERM=dumb: numora needs a terminal that can move its cursor";
  return "";
}

}  // namespace term
