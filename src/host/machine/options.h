#pragma once
// The host's command line; the program itself takes none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace host {

// How the terminal's screen is drawn: as the locale and the terminal say, or as asked.
enum class CharsetChoice : uint8_t { kAuto, kUtf8, kAscii };

struct Options {
  bool mono = false;
  bool noMouse = false;
  bool mute = false;
  CharsetChoice charset = CharsetChoice::kAuto;  // --charset=utf-8|ascii
  std::string wavPath;
  bool window = false;   // a desktop window instead of the terminal
  int scale = 0;         // the window's whole-number zoom; 0: the largest that fits
  std::string fontPath;  // the window's 8x16 console font; empty: the system's default
  int picks = 0;         // --pick: print this many lines of numbers instead of the run
  bool help = false;
  bool version = false;
  std::string error;  // set when the command line is wrong

  bool operator==(const Options&) const = default;
};

// `noColor`: the NO_COLOR environment variable is set (to anything but the empty string).
Options ParseOptions(const std::vector<std::string>& args, bool noColor);
// The time of day NUMORA_TIME_OF_DAY fixes, from its `value` (null when it is not set): nothing
// when it is not set. Set, it must be a time, and the empty string is none: else `error` says so.
std::optional<uint32_t> FixedTimeOfDay(const char* value, std::string& error);

std::string Usage();
std::string VersionText();

}  // namespace host
