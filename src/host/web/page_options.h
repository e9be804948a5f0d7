#pragma once
// The page's options, from its address: ?time=HH:MM:SS[.cc] (the clock starts at that time of
// day, so that the picks can be repeated), ?mono, ?nomouse, ?mute.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace web {

struct PageOptions {
  bool mono = false;
  bool noMouse = false;
  bool mute = false;
  std::optional<uint32_t> timeOfDayMs;
  std::string error;  // set when the address asks for something the page cannot do

  bool operator==(const PageOptions&) const = default;
};

// `query` as location.search gives it, with or without its "?".
PageOptions ParsePageQuery(std::string_view query);

}  // namespace web
