/*
 * Reads the address's query into PageOptions, one part between '&' signs at a time. Parts are
 * split at '&' and '=' before they are decoded, so an escaped %26 or %3D stays inside its name or
 * value. The first mistake ends the parse.
 */
#include "host/web/page_options.h"

#include "host/machine/real_machine.h"

namespace web {
namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// %XX escapes and '+' for a space, as forms write them; nothing when an escape is broken.
std::optional<std::string> Decoded(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] != '%') {
      out += text[i];
    } else {
      // Both digits must be there: "%4" fails, as 0 + 2 >= 2, while "%41" gives 4 * 16 + 1 = 65,
      // an 'A'.
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      // Lands on the second digit; the loop's own step then passes it.
      i += 2;
    }
  }
  return out;
}

}  // namespace

PageOptions ParsePageQuery(std::string_view query) {
  PageOptions options;
  if (query.starts_with('?')) query.remove_prefix(1);
  // Options already read are dropped, so a caller gets either an error with defaults or the full
  // set without an error.
  const auto fail = [&](std::string why) {
    options = PageOptions{};
    options.error = std::move(why);
    return options;
  };
  while (!query.empty()) {
    const size_t end = query.find('&');
    const std::string_view part = query.substr(0, end);
    // Moves on before the part is judged, so that a continue below cannot meet the same part
    // again.
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (part.empty()) continue;
    const size_t equals = part.find('=');
    const auto name = Decoded(part.substr(0, equals));
    const auto value = Decoded(equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1));
    if (!name || !value) return fail("The address has a broken %-escape.");
    if (*name == "time") {
      // A later "time" replaces an earlier one.
      options.timeOfDayMs = host::ParseTimeOfDay(*value);
      if (!options.timeOfDayMs)
        return fail("\"time\" must be a time of day as HH:MM:SS or HH:MM:SS.cc, such as ?time=21:07:53.");
      continue;
    }
    bool* flag = *name == "mono"      ? &options.mono
                 : *name == "nomouse" ? &options.noMouse
                 : *name == "mute"    ? &options.mute
                                      : nullptr;
    if (flag == nullptr)
      return fail("The page does not know \"" + name->substr(0, 40) +
                  "\": it takes ?time=HH:MM:SS, ?mono, ?nomouse and ?mute.");
    // "?mono=" passes like "?mono", since both give an empty value; "?mono=1" is refused.
    if (!value->empty()) return fail("\"" + *name + "\" takes no value: write ?" + *name + " alone.");
    *flag = true;
  }
  return options;
}

}  // namespace web
