#pragma once
// The host's command line; the program itself takes none.
#include <string>
#include <vector>

namespace host {

struct Options {
  bool mono = false;
  bool noMouse = false;
  bool mute = false;
  std::string wavPath;
  bool window = false;   // a desktop window instead of the terminal
  int scale = 0;         // the window's whole-number zoom; 0: the largest that fits
  std::string fontPath;  // the window's 8x16 console font; empty: the system's default
  int picks = 0;         // --pick: print this many lines of numbers instead of the run
  bool help = false;
  bool version = false;
  std::string error;  // set when the command line is wrong
};

// `noColor`: the NO_COLOR environment variable is set (to anything but the empty string).
Options ParseOptions(const std::vector<std::string>& args, bool noColor);
std::string Usage();
std::string VersionText();

}  // namespace host
