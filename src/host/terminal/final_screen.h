#pragma once
// The program's last screen as lines for the normal screen: its rows down to the one above
// the cursor, coloured as on the PC, so that the shell's prompt comes where the cursor was.
#include <string>

#include "host/terminal/colours.h"
#include "pc/frame.h"

namespace term {

std::string FinalScreenText(const pc::Frame& frame, ColourDepth depth);

}  // namespace term
