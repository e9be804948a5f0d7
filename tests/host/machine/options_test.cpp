/*
 * Checks how command-line words and the NO_COLOR flag become an options record, and how a fixed
 * time of day is read from text. ParseOptions is handed a word list and reports a refusal through
 * the record's error string, which stays empty on success, so the tests read that string beside
 * the parsed fields. Many of the messages are compared word for word, so rewording one means
 * changing it here too. The last test feeds the help text back through the same parser, which ties
 * the two together.
 */
#include "host/machine/options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>

namespace {

TEST(Options, CommandLines) {
  using V = std::vector<std::string>;
  auto o = host::ParseOptions(V{"--mono", "--no-mouse", "--mute", "--wav", "out.wav"}, false);
  EXPECT_TRUE(o.mono && o.noMouse && o.mute);
  EXPECT_EQ(o.wavPath, "out.wav");
  EXPECT_TRUE(o.error.empty());
  EXPECT_EQ(host::ParseOptions(V{"--wav=x.wav"}, false).wavPath, "x.wav");
  EXPECT_TRUE(host::ParseOptions(V{}, true).mono);  // NO_COLOR
  EXPECT_FALSE(host::ParseOptions(V{}, false).mono);
  EXPECT_EQ(host::ParseOptions(V{"--frobnicate"}, false).error, "unknown option '--frobnicate'");
  // An option left without its value at the end of the line is an error, not an empty path.
  EXPECT_FALSE(host::ParseOptions(V{"--wav"}, false).error.empty());
  EXPECT_TRUE(host::ParseOptions(V{"--help"}, false).help);
  EXPECT_TRUE(host::ParseOptions(V{"--version"}, false).version);
}

TEST(Options, TheWindowsOptions) {
  using V = std::vector<std::string>;
  auto o = host::ParseOptions(V{"--window", "--scale=3", "--font", "f.psf"}, false);
  EXPECT_TRUE(o.window);
  EXPECT_EQ(o.scale, 3);
  EXPECT_EQ(o.fontPath, "f.psf");
  EXPECT_EQ(host::ParseOptions(V{"--window", "--scale", "16"}, false).scale, 16);
  // The scale comes before the window option it depends on, so that dependency can only be judged
  // once the whole line is read. Leading zeros don't count against a number: 002 is 2.
  EXPECT_EQ(host::ParseOptions(V{"--scale=002", "--window"}, false).scale, 2);
  // 0 and 17 lie just outside the range of 1 to 16, and 000 is still zero. The window option is
  // given so that the bad value alone can be what is refused.
  for (const char* bad : {"--scale=0", "--scale=17", "--scale=x", "--scale=", "--scale=-2", "--scale=000", "--font="})
    EXPECT_FALSE(host::ParseOptions(V{"--window", bad}, false).error.empty()) << bad;
}

// An option is used or refused, never silently dropped: --pick runs nothing else, and the
// window's own options need the window. --help and --version run nothing, so they take any.
// The first error found is the one told.
TEST(Options, OptionsThatWouldGoUnusedAreRefused) {
  using V = std::vector<std::string>;
  // The pick option is named first in its message wherever it stands, and without its value. A
  // malformed scale is reported as such even with no window, so a bad value is told before a
  // missing companion.
  const struct {
    V args;
    std::string error;
  } cases[] = {
      {{"--pick", "--wav", "x.wav"}, "option '--pick' prints numbers only: it cannot be combined with '--wav'"},
      {{"--window", "--pick=3"}, "option '--pick' prints numbers only: it cannot be combined with '--window'"},
      {{"--pick", "--font=f.psf"}, "option '--pick' prints numbers only: it cannot be combined with '--font'"},
      {{"--mute", "--pick"}, "option '--pick' prints numbers only: it cannot be combined with '--mute'"},
      {{"--scale=2"}, "option '--scale' is the window's: it needs '--window'"},
      {{"--font", "f.psf", "--mono"}, "option '--font' is the window's: it needs '--window'"},
      {{"--pick", "--help"}, ""},
      {{"--version", "--scale=2"}, ""},
      // --help and --version print their text whatever else is given, wrong options too.
      {{"--help", "--bogus"}, ""},
      {{"--bogus", "--help"}, ""},
      {{"--pick=0", "--version"}, ""},
      {{"--help", "--scale"}, ""},
      {{"--bogus", "--mute"}, "unknown option '--bogus'"},
      {{"--scale=x", "--bogus"}, "option '--scale' takes a whole number from 1 to 16"},
  };
  for (const auto& [args, error] : cases) EXPECT_EQ(host::ParseOptions(args, false).error, error) << args.front();
  // NO_COLOR is no option given.
  EXPECT_EQ(host::ParseOptions(V{"--pick"}, true).error, "");
}

// The terminal's character set by hand; without the option, the locale and the terminal choose.
TEST(Options, CharsetIsUtf8OrAscii) {
  using V = std::vector<std::string>;
  using host::CharsetChoice;
  EXPECT_EQ(host::ParseOptions(V{}, false).charset, CharsetChoice::kAuto);
  EXPECT_EQ(host::ParseOptions(V{"--charset=utf-8"}, false).charset, CharsetChoice::kUtf8);
  EXPECT_EQ(host::ParseOptions(V{"--charset", "ascii"}, false).charset, CharsetChoice::kAscii);
  // An empty value after the equals sign is still a value, just not an accepted one, so only the
  // bare option gets the message about needing one. The match is exact: UTF8 is refused.
  for (const char* bad : {"--charset=", "--charset=UTF8", "--charset=latin1", "--charset"})
    EXPECT_EQ(host::ParseOptions(V{bad}, false).error, std::string(bad) == "--charset"
                                                           ? "option '--charset' needs a value"
                                                           : "option '--charset' takes utf-8 or ascii")
        << bad;
  EXPECT_EQ(host::ParseOptions(V{"--window", "--charset=ascii"}, false).error,
            "option '--charset' is the terminal's: the window draws its own");
  EXPECT_EQ(host::ParseOptions(V{"--pick", "--charset=ascii"}, false).error,
            "option '--pick' prints numbers only: it cannot be combined with '--charset'");
}

TEST(Options, PickTakesALineCountFromOneToAThousand) {
  using V = std::vector<std::string>;
  // Zero means that no numbers were asked for, which is why a count of 0 can't be accepted below.
  EXPECT_EQ(host::ParseOptions(V{}, false).picks, 0);
  // The limit is on the value, not on the digits: sixteen of them still make 1000.
  for (const auto& [arg, lines] : std::vector<std::pair<std::string, int>>{{"--pick", 1},
                                                                           {"--pick=1", 1},
                                                                           {"--pick=7", 7},
                                                                           {"--pick=1000", 1000},
                                                                           {"--pick=0042", 42},
                                                                           {"--pick=00001", 1},
                                                                           {"--pick=0000000000001000", 1000}}) {
    const auto o = host::ParseOptions(V{arg}, false);
    EXPECT_EQ(o.picks, lines) << arg;
    EXPECT_EQ(o.error, "") << arg;
  }
  // 1001 is the first count too many, and the twenty nines exceed 64 bits, so an overflow must not
  // wrap into range. The last entry must not pass as a longer spelling of the pick option.
  for (const char* bad : {"--pick=", "--pick=0", "--pick=0000", "--pick=1001", "--pick=-1", "--pick=x", "--pick=+5",
                          "--pick=99999", "--pick=99999999999999999999", "--picks"})
    EXPECT_NE(host::ParseOptions(V{bad}, false).error, "") << bad;
}

// Not set, the clock starts now; set, even to the empty string, it must be a time.
TEST(Options, TheTimeOfDayIsATimeWhenItIsSetAtAll) {
  // Times come back in milliseconds since midnight: 12:34:56 is 43,200 + 2,040 + 56 = 45,296 s,
  // and .01 is a hundredth of a second, so 10.
  const struct {
    const char* value;
    std::optional<uint32_t> time;
  } cases[] = {{nullptr, std::nullopt}, {"12:34:56", 45'296'000u}, {"00:00:00.01", 10u},
               {"", std::nullopt},      {"noon", std::nullopt},    {" 12:34:56", std::nullopt}};
  for (const auto& [value, time] : cases) {
    std::string error;
    EXPECT_EQ(host::FixedTimeOfDay(value, error), time) << (value ? value : "(not set)");
    // An unset and a malformed time both give no value; only the error text tells them apart.
    const bool wrong = value != nullptr && !time;
    EXPECT_EQ(error, wrong ? "NUMORA_TIME_OF_DAY must be a time of day as HH:MM:SS or HH:MM:SS.cc, or not set" : "")
        << (value ? value : "(not set)");
  }
}

// Every option the help lists is one the command line takes, in the spelling shown.
TEST(Options, TheHelpListsOptionsThatWork) {
  std::istringstream help(host::Usage());
  std::string line;
  int listed = 0;
  while (std::getline(help, line)) {
    const size_t dashes = line.find("--");
    // Only lines indented by two spaces that contain a double dash are taken as option lines.
    if (line.rfind("  ", 0) != 0 || dashes == std::string::npos) continue;
    // With no space after the option, the count is huge and substr stops at the line's end.
    std::string option = line.substr(dashes, line.find(' ', dashes) - dashes);
    // Placeholders become a number the parser accepts; 2 is in range for both the scale and the
    // pick count. An optional "[=N]" turns into "=2".
    if (option.ends_with("[=N]")) option.replace(option.size() - 4, 4, "=2");
    if (option.ends_with("=N")) option.back() = '2';
    option = option.substr(0, option.find('|'));  // the first of the values it takes
    // These two are refused without the window, while others, such as pick and charset, are
    // refused with it, so it is added only here.
    const bool windows = option.starts_with("--scale") || option.starts_with("--font");
    EXPECT_EQ(
        host::ParseOptions(windows ? std::vector<std::string>{"--window", option} : std::vector{option}, false).error,
        "")
        << option;
    ++listed;
  }
  // Without this, a help text laid out differently would match no line and the test would pass
  // having checked nothing.
  EXPECT_GT(listed, 0);
  EXPECT_EQ(host::VersionText().substr(0, host::VersionText().find('\n')), "numora (Numora Lite) 1.0");
}

}  // namespace
