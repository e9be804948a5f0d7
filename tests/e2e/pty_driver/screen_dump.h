#pragma once
// A terminal's cells at a checkpoint, written as one JSON line: what every emulator's replay and
// the PC's expectation are reduced to, so that one script compares them all.
//
// A colour is "d" (the terminal's default), "a0".."a15" (the 16 ANSI colours), "p16".."p255"
// (the 256-colour palette), "#rrggbb" (24-bit) or "*" (cannot be seen: a blank cell's foreground).
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "host/text/terminal_colours.h"

namespace e2e {

struct DumpCell {
  std::string glyph = " ";  // UTF-8
  std::string foreground = "d";
  std::string background = "d";
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool masked = false;  // in the expectation: any digit or a blank (the picks)
};

struct CursorDump {
  int row = 0;
  int column = 0;
  bool visible = true;
};

struct ScreenDump {
  std::string checkpoint;
  std::vector<std::vector<DumpCell>> rows;
  std::optional<CursorDump> cursor;
};

std::string ColourName(const host::TerminalColour& colour);
void WriteJsonString(std::ostream& out, const std::string& text);
void WriteDump(std::ostream& out, const ScreenDump& dump);

// The row as text, one glyph per cell.
std::string RowText(const std::vector<DumpCell>& row);
// `text` starting at the cell (0-based), glyph by glyph.
bool ShowsAt(const std::vector<DumpCell>& row, int column, const std::string& text);
bool Shows(const ScreenDump& dump, const std::string& text);

}  // namespace e2e
