/*
 * Builds the settings of the PC the program runs on, its clock given in milliseconds since
 * midnight from either a fixed time or the system's local time. ParseTimeOfDay checks the length
 * and separators first, then lets Field check each pair of digits, so a bad text gives nothing
 * rather than a wrong time.
 */
#include "host/machine/real_machine.h"

#include <ctime>

namespace host {
namespace {

// Two digits at `at` no larger than `limit`.
std::optional<uint32_t> Field(std::string_view text, size_t at, uint32_t limit) {
  if (at + 2 > text.size()) return std::nullopt;
  const char a = text[at], b = text[at + 1];
  if (a < '0' || a > '9' || b < '0' || b > '9') return std::nullopt;
  const auto value = static_cast<uint32_t>((a - '0') * 10 + (b - '0'));
  if (value > limit) return std::nullopt;
  return value;
}

}  // namespace

std::optional<uint32_t> ParseTimeOfDay(std::string_view text) {
  // The length is checked first, so that the separator positions read next exist.
  if (text.size() != 8 && text.size() != 11) return std::nullopt;
  if (text[2] != ':' || text[5] != ':' || (text.size() == 11 && text[8] != '.')) return std::nullopt;
  const auto hours = Field(text, 0, 23), minutes = Field(text, 3, 59), seconds = Field(text, 6, 59);
  const auto hundredths = text.size() == 11 ? Field(text, 9, 99) : std::optional<uint32_t>(0);
  if (!hours || !minutes || !seconds || !hundredths) return std::nullopt;
  // "01:02:03.45" is 3723 seconds and 45 hundredths: 3723000 + 450 = 3723450.
  return ((*hours * 60 + *minutes) * 60 + *seconds) * 1000 + *hundredths * 10;
}

uint32_t LocalTimeOfDayMs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  // Both parts come from one reading of the clock, so the seconds and milliseconds belong
  // together.
  return static_cast<uint32_t>(((local.tm_hour * 60 + local.tm_min) * 60 + local.tm_sec) * 1000 +
                               now.tv_nsec / 1'000'000);
}

pc::MachineConfig RealMachine(bool mono, bool mouse, std::optional<uint32_t> fixedTimeOfDayMs) {
  pc::MachineConfig config;
  config.adapter = mono ? pc::Adapter::Mda : pc::Adapter::VgaColour;
  config.mouse = mouse ? pc::MouseKind::ThreeButtons : pc::MouseKind::None;
  config.timeOfDayMs = fixedTimeOfDayMs ? *fixedTimeOfDayMs : LocalTimeOfDayMs();
  return config;
}

}  // namespace host
