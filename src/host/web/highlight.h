#pragma once
// What a text screen shows as chosen: the words set on a background of their own within
// something else, such as a menu's bar or a dialog's focused button.
#include <optional>
#include <vector>

#include "pc/seam/frame.h"

namespace web {

// A stretch of one row in one look.
struct Run {
  int row = 0;
  int first = 0;
  int last = 0;  // inclusive
  uint8_t attribute = 0;
};

// The highlight among `rows`; of several, the one in a bright colour (the focused button), else
// the one in the colour the screen uses least.
std::optional<Run> Highlight(const pc::Frame& frame, const std::vector<int>& rows);
// The same over the whole screen.
std::optional<Run> Highlight(const pc::Frame& frame);

}  // namespace web
