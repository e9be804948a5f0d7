/*
 * Turns the argument list into an Options value in one pass, then checks the options against each
 * other. The helpers report a bad value as 0 or through the error string, and the loop keeps the
 * first message but parses on, so that a later --help or --version still counts. A caller knows a
 * wrong command line by a non-empty error. The fixed time of day is read separately and reports
 * its error in the same way.
 */
#include "host/machine/options.h"

#include <algorithm>
#include <initializer_list>
#include <optional>

#include "host/machine/real_machine.h"

namespace host {
namespace {

// The messages in ParseOptions spell out both limits, and Usage repeats the 1000: change them
// together.
constexpr int kLargestScale = 16;
constexpr int kMostPicks = 1000;

// "--name=value" or "--name value": the value, or nothing when `a` is not this option.
std::optional<std::string> ValueOf(const std::string& name, const std::vector<std::string>& args, size_t& i,
                                   std::string& error) {
  const std::string& a = args[i];
  if (a.rfind(name + "=", 0) == 0) return a.substr(name.size() + 1);
  if (a != name) return std::nullopt;
  // Moving i on consumes the value, so the caller's loop does not read it as an option. The next
  // argument is taken whatever it looks like: "--wav --mute" names a file "--mute".
  if (i + 1 < args.size()) return args[++i];
  error = "option '" + name + "' needs a value";
  // Empty, but not nullopt: the option did match, so the caller's chain stops here, and the error
  // already set keeps its own message from replacing this one.
  return std::string();
}

// Digits alone, leading zeros allowed, from `least` to `most`; 0 for anything else.
int WholeNumberOf(const std::string& text, int least, int most) {
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return 0;
  // For "000" the search returns npos; the clamp to the size makes substr give an empty string,
  // read as 0 below, where npos would make it throw.
  const std::string digits = text.substr(std::min(text.find_first_not_of('0'), text.size()));
  // Nine digits fit an int, so stoi cannot overflow. The zeros are gone by now: "0000000016" is
  // still 16.
  if (digits.size() > 9) return 0;
  const int value = digits.empty() ? 0 : std::stoi(digits);
  // 0 can stand for failure because the callers all pass a least of 1.
  return value >= least && value <= most ? value : 0;
}

// "--pick" alone is one line; "--pick=N" from 1 to kMostPicks; 0 for anything else.
int PicksOf(const std::string& a) {
  if (a == "--pick") return 1;
  return WholeNumberOf(a.substr(std::string("--pick=").size()), 1, kMostPicks);
}

// The first of `given` that is one of `names`, or nothing.
std::optional<std::string> FirstOf(const std::vector<std::string>& given, std::initializer_list<const char*> names) {
  // Going through `given` on the outside makes the message name the option that was typed first.
  for (const std::string& g : given)
    for (const char* name : names)
      if (g == name) return g;
  return std::nullopt;
}

// Every option given is used: --pick runs nothing else, and the window's own options need the window.
std::string CombinationError(const Options& o, const std::vector<std::string>& given) {
  // The typed names are searched, not the fields: NO_COLOR sets `mono` too, and must not clash
  // with --pick.
  if (o.picks > 0)
    if (const auto other =
            FirstOf(given, {"--mono", "--no-mouse", "--mute", "--wav", "--window", "--scale", "--font", "--charset"}))
      return "option '--pick' prints numbers only: it cannot be combined with '" + *other + "'";
  if (!o.window)
    if (const auto own = FirstOf(given, {"--scale", "--font"}))
      return "option '" + *own + "' is the window's: it needs '--window'";
  if (o.window && o.charset != CharsetChoice::kAuto)
    return "option '--charset' is the terminal's: the window draws its own";
  return {};
}

}  // namespace

Options ParseOptions(const std::vector<std::string>& args, bool noColor) {
  Options o;
  o.mono = noColor;
  std::vector<std::string> given;  // the options' names, without their values
  std::string firstError;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Without a '=', find gives npos and the whole argument is the name. A value in an argument of
    // its own never gets here, as ValueOf has stepped over it.
    given.push_back(a.substr(0, a.find('=')));
    if (a == "--mono")
      o.mono = true;
    else if (a == "--no-mouse")
      o.noMouse = true;
    else if (a == "--mute")
      o.mute = true;
    else if (a == "--help" || a == "-h")
      o.help = true;
    else if (a == "--version")
      o.version = true;
    else if (a == "--window")
      o.window = true;
    else if (a == "--pick" || a.rfind("--pick=", 0) == 0) {
      // The count is taken only after a '=': in "--pick 5" the 5 becomes an unknown option.
      o.picks = PicksOf(a);
      if (o.picks == 0) o.error = "option '--pick' takes a whole number from 1 to 1000";
    } else if (const auto wav = ValueOf("--wav", args, i, o.error)) {
      o.wavPath = *wav;
      if (o.error.empty() && o.wavPath.empty()) o.error = "option '--wav' needs a file name";
    } else if (const auto scale = ValueOf("--scale", args, i, o.error)) {
      o.scale = WholeNumberOf(*scale, 1, kLargestScale);
      if (o.error.empty() && o.scale == 0) o.error = "option '--scale' takes a whole number from 1 to 16";
    } else if (const auto charset = ValueOf("--charset", args, i, o.error)) {
      o.charset = *charset == "utf-8" ? CharsetChoice::kUtf8 : *charset == "ascii" ? CharsetChoice::kAscii : o.charset;
      if (o.error.empty() && o.charset == CharsetChoice::kAuto) o.error = "option '--charset' takes utf-8 or ascii";
    } else if (const auto font = ValueOf("--font", args, i, o.error)) {
      o.fontPath = *font;
      if (o.error.empty() && o.fontPath.empty()) o.error = "option '--font' needs a file name";
    } else
      o.error = "unknown option '" + a + "'";
    // Clearing the error after each argument lets the `o.error.empty()` tests above see only what
    // the current option reported.
    if (firstError.empty()) firstError = o.error;
    o.error.clear();
  }
  // --help and --version print their text whatever else is given: the help is what someone who
  // mistyped an option next to it needs.
  if (o.help || o.version) return o;
  // Combinations are checked only when each argument was right by itself.
  o.error = firstError.empty() ? CombinationError(o, given) : firstError;
  return o;
}

std::optional<uint32_t> FixedTimeOfDay(const char* value, std::string& error) {
  // Not set is no error: nullopt comes back with `error` untouched, which tells it from a value
  // that does not parse.
  if (value == nullptr) return std::nullopt;
  const std::optional<uint32_t> time = ParseTimeOfDay(value);
  if (!time) error = "NUMORA_TIME_OF_DAY must be a time of day as HH:MM:SS or HH:MM:SS.cc, or not set";
  return time;
}

std::string Usage() {
  return "Usage: numora [OPTION]...\n"
         "Pick six numbers from 1 to 49 for the Megabloom lottery, full screen in a terminal\n"
         "or in a window of its own.\n"
         "\n"
         "      --mono        show a monochrome display (also when NO_COLOR is set)\n"
         "      --no-mouse    run without a mouse\n"
         "      --mute        no sound\n"
         "      --wav=FILE    also write the sound to FILE (16-bit mono PCM WAV)\n"
         "      --charset=utf-8|ascii\n"
         "                    draw in UTF-8, or in ASCII and the terminal's line-drawing\n"
         "                    set (default: as the locale says, else as the terminal shows)\n"
         "      --window      show the screen in a desktop window instead of the terminal\n"
         "      --scale=N     the window N times the size of a VGA screen (720x400)\n"
         "      --font=FILE   draw the window with this 8x16 PSF console font\n"
         "                    instead of the built-in one\n"
         "      --pick[=N]    print one line of six numbers (N lines, 1 to 1000) and exit;\n"
         "                    no terminal needed\n"
         "  -h, --help        display this help and exit\n"
         "      --version     output version information and exit\n"
         "\n"
         "--pick takes no other option; --scale and --font need --window.\n"
         "The terminal must be at least 80 columns by 25 rows.\n"
         "See numora(6) for the keys.\n";
}

std::string VersionText() {
  return "numora (Numora Lite) 1.0\n"
         "Copyright (C) 1994-1995 ZiduroDevi. All rights reserved.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace host
