#pragma once
// The program's last screen as lines for the normal screen: its rows down to the one above
// the cursor, coloured as on the PC, so that the shell's prompt comes where the cursor was.
#include <string>

#include "host/text/line_drawing.h"
#include "host/text/terminal_colours.h"
#include "pc/seam/frame.h"

namespace host {

std::string FinalScreenText(const pc::Frame& frame, ColourDepth depth, Charset charset = Charset::kUtf8);
// The same rows as plain text (code page 437 as UTF-8, trailing blanks dropped), for an output
// that is not a terminal.
std::string FinalScreenPlainText(const pc::Frame& frame);

// The last line of what the program wrote, for a fatal error's message.
std::string LastLineOf(const std::string& output);

}  // namespace host
