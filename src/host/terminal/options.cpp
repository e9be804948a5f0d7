/*
 * Reads the command line into an Options value and holds the help and version texts. Parsing
 * prints nothing and does not exit: flags, the WAV path and any error message all go back to the
 * caller.
 */
#include "host/terminal/options.h"

namespace term {

Options ParseOptions(const std::vector<std::string>& args, bool noColor) {
  Options o;
  // No option clears mono, so noColor holds whatever the arguments say.
  o.mono = noColor;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // "--wav out.wav" uses up two arguments through ++i. "--wav=" with nothing after it fails the
    // size test and ends as an unknown option.
    if (a == "--mono") o.mono = true;
    else if (a == "--no-mouse") o.noMouse = true;
    else if (a == "--mute") o.mute = true;
    else if (a == "--help" || a == "-h") o.help = true;
    else if (a == "--version") o.version = true;
    else if (a == "--wav" && i + 1 < args.size()) o.wavPath = args[++i];
    else if (a.rfind("--wav=", 0) == 0 && a.size() > 6) o.wavPath = a.substr(6);
    else if (a == "--wav") o.error = "option '--wav' needs a file name";
    else o.error = "unknown option '" + a + "'";
    // The first error ends the loop, so its message is kept; options read before it stay set.
    if (!o.error.empty()) break;
  }
  return o;
}

std::string Usage() {
  return "Usage: numora [OPTION]...\n"
         "Pick six numbers from 1 to 49 for the Megabloom lottery, full screen in a terminal.\n"
         "\n"
         "      --mono        show a monochrome display (also when NO_COLOR is set)\n"
         "      --no-mouse    run without a mouse\n"
         "      --mute        no sound\n"
         "      --wav=FILE    also write the sound to FILE (16-bit mono PCM WAV)\n"
         "  -h, --help        display this help and exit\n"
         "      --version     output version information and exit\n"
         "\n"
         "The terminal must be at least 80 columns by 25 rows. See numora(6) for the keys.\n";
}

std::string VersionText() {
  return "numora (Numora Lite) 1.0\n"
         "Copyright (C) 1994-1995 ZiduroDevi. All rights reserved.\n"
         "There is NO WARRANTY, to the extent permitted by law.\n";
}

}  // namespace term
