#pragma once
// The cells a terminal must show at each checkpoint: the scenario run on the headless PC, each
// checkpoint's frame shown at the terminal's colour depth.
#include <ostream>
#include <string>

#include "host/text/line_drawing.h"
#include "host/text/terminal_colours.h"

namespace e2e {

struct ExpectationOptions {
  std::string scenario = "keys";
  host::ColourDepth depth = host::ColourDepth::kTrueColour;
  bool mono = false;
  // kLineDrawing: the glyphs of --charset=ascii.
  host::Charset charset = host::Charset::kUtf8;
  int quietMs = 500;  // virtual time the screen stands still before a checkpoint counts
};

// One dump line per checkpoint; false when the scenario did not run through.
bool WriteExpectation(std::ostream& out, const ExpectationOptions& options, std::ostream& log);

}  // namespace e2e
