#pragma once
// What a screen reader is told when the screen has changed: the words that came (a box, its
// message, the picks, a new line of help), and what is highlighted now (a menu's item, a
// dialog's button). Words a closing box uncovers were told before: then the news is where the
// person is back.
#include <string>
#include <vector>

#include "pc/seam/frame.h"

namespace web {

struct Cell {
  int column = 0;  // 0-based, as in the frame
  int row = 0;
};

// The screens told so far, the last one last (none at the start); `ignored` the cells the PC's
// mouse pointer inverts, whose look is no news. A screen with nothing highlighted on it waits
// for a key, which the news then says, while the program `runs`. Empty when nothing worth
// telling changed.
std::string ScreenNews(const std::vector<pc::Frame>& told, const pc::Frame& after, const std::vector<Cell>& ignored,
                       bool runs = true);

// What the news says of a screen that waits for any key.
inline constexpr const char* kAnyKeyNews = "Press any key to go on.";

}  // namespace web
