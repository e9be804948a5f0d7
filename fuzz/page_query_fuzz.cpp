// libFuzzer target for the web page's address (?time=..., ?mono, ?nomouse, ?mute), which anyone
// who sends a link writes. Built and run by `make fuzz`.
//
// Besides crashes it checks that a refused address takes nothing half and says why in printable
// text, that the same options written out again read the same, and that the parts of an address
// do not depend on their order.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/web/page_options.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

std::string Written(const web::PageOptions& o) {
  std::string query = "?";
  if (o.mono) query += "mono&";
  if (o.noMouse) query += "nomouse&";
  if (o.mute) query += "mute&";
  if (o.timeOfDayMs) {
    const uint32_t ms = *o.timeOfDayMs;
    char time[32];
    std::snprintf(time, sizeof time, "time=%02u:%02u:%02u.%02u", ms / 3'600'000, ms / 60'000 % 60, ms / 1000 % 60,
                  ms % 1000 / 10);
    query += time;
  }
  return query;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view query(reinterpret_cast<const char*>(data), size);
  const web::PageOptions o = web::ParsePageQuery(query);
  if (!o.error.empty()) {
    Require(!o.mono && !o.noMouse && !o.mute && !o.timeOfDayMs);
    // The page shows the message as text: no control byte may cut it or garble it.
    for (const char c : o.error) Require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    return 0;
  }
  if (o.timeOfDayMs) Require(*o.timeOfDayMs < 24u * 3'600'000 && *o.timeOfDayMs % 10 == 0);
  const web::PageOptions again = web::ParsePageQuery(Written(o));
  Require(again == o);
  // The parts the other way round: each part stands alone, so the same (a later time wins).
  const size_t amp = query.find('&');
  if (amp != std::string_view::npos && query.find('&', amp + 1) == std::string_view::npos &&
      query.find("time") == std::string_view::npos) {
    std::string swapped(query.substr(amp + 1));
    swapped += '&';
    swapped += query.substr(query.starts_with('?') ? 1 : 0, amp - (query.starts_with('?') ? 1 : 0));
    Require(web::ParsePageQuery(swapped) == o);
  }
  return 0;
}
