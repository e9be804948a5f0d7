// libFuzzer target for the command line and NUMORA_TIME_OF_DAY. Built and run by `make fuzz`.
//
// The input is a flags byte (bit 0: NO_COLOR set; bit 1: NUMORA_TIME_OF_DAY set, to the first
// of the pieces that follow), then the arguments, split at NUL bytes. Besides crashes it checks
// that "--name=value" and "--name value" mean the same, that a command line without an error
// means what it says when written out again, that the scale is one the window takes, and that
// a time of day that is taken is in the day and reads back as it was written.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "host/machine/options.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::vector<std::string> Pieces(std::string_view text) {
  std::vector<std::string> pieces;
  for (size_t at = 0; at <= text.size();) {
    const size_t end = std::min(text.find('\0', at), text.size());
    pieces.emplace_back(text.substr(at, end - at));
    at = end + 1;
  }
  return pieces;
}

// Each "--name=value" of an option that takes a value, as "--name" "value"; not where it is
// itself the value of the option before it.
std::vector<std::string> Split(const std::vector<std::string>& args) {
  static const std::string kNames[] = {"--wav", "--scale", "--font"};
  std::vector<std::string> split;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const auto named = [&](const std::string& name) { return a == name || a.rfind(name + "=", 0) == 0; };
    const auto name = std::find_if(std::begin(kNames), std::end(kNames), named);
    if (name == std::end(kNames)) {
      split.push_back(a);
    } else if (a == *name) {
      split.push_back(a);
      if (i + 1 < args.size()) split.push_back(args[++i]);
    } else {
      split.push_back(*name);
      split.push_back(a.substr(name->size() + 1));
    }
  }
  return split;
}

// A command line that asks for what `o` holds (its monochrome from NO_COLOR when that is set).
std::vector<std::string> Written(const host::Options& o, bool noColor) {
  std::vector<std::string> args;
  for (const auto& [on, flag] :
       {std::pair{o.mono && !noColor, "--mono"}, std::pair{o.noMouse, "--no-mouse"}, std::pair{o.mute, "--mute"},
        std::pair{o.window, "--window"}, std::pair{o.help, "--help"}, std::pair{o.version, "--version"}})
    if (on) args.emplace_back(flag);
  if (!o.wavPath.empty()) args.push_back("--wav=" + o.wavPath);
  if (o.scale != 0) args.push_back("--scale=" + std::to_string(o.scale));
  if (!o.fontPath.empty()) args.push_back("--font=" + o.fontPath);
  if (o.picks == 1) args.emplace_back("--pick");
  if (o.picks > 1) args.push_back("--pick=" + std::to_string(o.picks));
  return args;
}

void CheckTimeOfDay(const std::string* value) {
  std::string error;
  const std::optional<uint32_t> time = host::FixedTimeOfDay(value ? value->c_str() : nullptr, error);
  if (value == nullptr) {
    Require(!time && error.empty());
    return;
  }
  Require(time.has_value() == error.empty());
  if (!time) return;
  Require(*time < 86'400'000u && *time % 10 == 0);
  const uint32_t hundredths = *time / 10;
  char text[16];
  if (value->size() == 8) {
    Require(hundredths % 100 == 0);
    std::snprintf(text, sizeof text, "%02u:%02u:%02u", hundredths / 360000, hundredths / 6000 % 60,
                  hundredths / 100 % 60);
  } else {
    std::snprintf(text, sizeof text, "%02u:%02u:%02u.%02u", hundredths / 360000, hundredths / 6000 % 60,
                  hundredths / 100 % 60, hundredths % 100);
  }
  Require(*value == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool noColor = data[0] & 1, timeSet = data[0] & 2;
  std::vector<std::string> args = Pieces(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  std::string timeOfDay;
  if (timeSet) {
    timeOfDay = args.front();
    args.erase(args.begin());
  }
  CheckTimeOfDay(timeSet ? &timeOfDay : nullptr);

  const host::Options options = host::ParseOptions(args, noColor);
  Require(options.scale >= 0 && options.scale <= 16);
  if (noColor) Require(options.mono);
  if (options.error.empty()) Require(host::ParseOptions(Written(options, noColor), noColor) == options);
  Require(host::ParseOptions(Split(args), noColor) == options);
  return 0;
}
