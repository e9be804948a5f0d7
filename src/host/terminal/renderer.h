#pragma once
// Turns frames into the bytes that update a terminal: only what changed, with the fewest cursor
// moves and rendition changes. Pure: the caller keeps the presented state between calls.
//
// The terminal is assumed to have autowrap off (DECAWM reset) while the screen is ours; a full
// repaint says so again, so the bottom-right cell can be written.
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/cursor_moves.h"
#include "host/terminal/screen_placement.h"
#include "host/text/line_drawing.h"
#include "host/text/sgr.h"
#include "host/text/shown_cells.h"
#include "host/text/terminal_colours.h"
#include "pc/seam/frame.h"

namespace term {

enum class CursorShape : uint8_t { kBlock, kUnderline };

// How the terminal is written to, besides its colour depth.
struct Drawing {
  host::Charset charset = host::Charset::kUtf8;
  // Erasing (ECH, EL) fills in the current background, as xterm's does; GNU screen's does not
  // unless its configuration says so, and gets blanks written instead.
  bool backgroundErase = true;
  bool operator==(const Drawing&) const = default;
};

// What the terminal shows after an update, to diff the next frame against.
struct PresentedScreen {
  TerminalSize terminal;
  host::ColourDepth depth = host::ColourDepth::kTrueColour;
  ScreenPlacement placement;
  std::vector<host::ShownCell> cells;  // empty while the too-small notice shows
  std::optional<pc::Frame> frame;      // what `cells` show
  CursorKnowledge cursor;
  std::optional<host::Rendition> rendition;
  std::optional<bool> cursorVisible;
  std::optional<CursorShape> cursorShape;
  Drawing drawing;
  host::GlyphWriter glyphs;  // which of the character set's sets the terminal has selected
};

struct TerminalUpdate {
  std::string bytes;
  PresentedScreen presented;
};

// Without a previous state (or when the terminal size, colour depth or screen size changed since)
// the whole terminal is cleared and drawn.
TerminalUpdate RenderUpdate(std::optional<PresentedScreen> previous, const pc::Frame& frame, TerminalSize terminal,
                            host::ColourDepth depth, const Drawing& drawing = {});

// After a resize or when the terminal may have been changed behind our back (SIGCONT).
TerminalUpdate FullRepaint(const pc::Frame& frame, TerminalSize terminal, host::ColourDepth depth,
                           const Drawing& drawing = {});

// Hidden by the flag, by a start line below the end line (a VGA shows nothing then), or when it
// stands off the screen.
bool CursorShows(const pc::Frame& frame);
// Underline when the start line lies below the middle of the cell; a block from there up (a half
// block included).
CursorShape ShapeOfCursor(const pc::CursorState& cursor);

// The line shown instead of the screen when the terminal is too small for it.
std::string SizeNotice(int neededColumns, int neededRows, TerminalSize terminal);

}  // namespace term
