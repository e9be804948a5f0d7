#pragma once
// Select Graphic Rendition: the shortest way to take the terminal from the rendition it has to the
// one a cell needs.
#include <optional>
#include <string>

#include "host/text/terminal_colours.h"

namespace host {

// What a cell needs from the terminal.
struct CellStyle {
  TerminalColour foreground;
  TerminalColour background;
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool operator==(const CellStyle&) const = default;
};

// What the terminal has in force; a colour of nullopt is the terminal's default one.
struct Rendition {
  std::optional<TerminalColour> foreground;
  std::optional<TerminalColour> background;
  bool bold = false;
  bool underline = false;
  bool blink = false;
  bool operator==(const Rendition&) const = default;
};

// Appends the shortest SGR sequence (or nothing) after which `rendition` shows `target`, and
// updates `rendition`; nullopt means nobody knows what is in force, so it starts from a reset.
// For a blank cell (`blank`) only the background and underline can be seen, so the foreground,
// bold and blink are left as they are.
void AppendRenditionChange(std::string& out, std::optional<Rendition>& rendition, const CellStyle& target, bool blank);

// Appends the SGR parameters for one colour, such as "34", "38;5;19" or "48;2;0;0;170".
void AppendColourParameters(std::string& out, const TerminalColour& colour, bool background);

}  // namespace host
