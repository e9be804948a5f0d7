#pragma once
// The PC people run the program on: a VGA (or a monochrome adapter), a three-button mouse (or
// none), and the clock set to the local time of day.
#include <optional>
#include <string_view>

#include "pc/seam/config.h"

namespace host {

// "HH:MM:SS" or "HH:MM:SS.cc" as milliseconds since midnight; nothing when it is not a time.
std::optional<uint32_t> ParseTimeOfDay(std::string_view text);

// `fixedTimeOfDayMs` (from NUMORA_TIME_OF_DAY) starts the clock at that
// time instead of now, so that a run, and the numbers it picks, can be repeated.
pc::MachineConfig RealMachine(bool mono, bool mouse, std::optional<uint32_t> fixedTimeOfDayMs);

// The local time of day now, in milliseconds since midnight.
uint32_t LocalTimeOfDayMs();

}  // namespace host
