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
      if (i + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      i += 2;
    }
  }
  return out;
}

// The length of the UTF-8 character of a printable letter at `at`; 0 for a control, a byte that
// starts no character, or a character cut short.
size_t PrintableLength(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  const uint8_t lead = byte(at);
  if (lead < 0x80) return lead >= 0x20 && lead != 0x7F ? 1 : 0;
  const size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || at + length > text.size()) return 0;
  uint32_t code = lead & (0x7F >> length);
  for (size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(at + i) & 0x3F);
  }
  const uint32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF) || (code >= 0x80 && code < 0xA0)) return 0;
  return length;
}

// A name as the page shows it: whole letters, at most `limit` of them, and anything unprintable
// or not UTF-8 as the %-escape it came as, so that the message is whole and readable.
std::string Shown(std::string_view name, size_t limit) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string shown;
  size_t letters = 0;
  for (size_t at = 0; at < name.size(); ++letters) {
    if (letters == limit) return shown + "\u2026";
    const size_t length = PrintableLength(name, at);
    if (length > 0) {
      shown += name.substr(at, length);
      at += length;
    } else {
      const auto byte = static_cast<uint8_t>(name[at++]);
      shown += {'%', kHex[byte >> 4], kHex[byte & 15]};
    }
  }
  return shown;
}

}  // namespace

PageOptions ParsePageQuery(std::string_view query) {
  PageOptions options;
  if (query.starts_with('?')) query.remove_prefix(1);
  const auto fail = [&](std::string why) {
    options = PageOptions{};
    options.error = std::move(why);
    return options;
  };
  while (!query.empty()) {
    const size_t end = query.find('&');
    const std::string_view part = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (part.empty()) continue;
    const size_t equals = part.find('=');
    const auto name = Decoded(part.substr(0, equals));
    const auto value = Decoded(equals == std::string_view::npos ? std::string_view() : part.substr(equals + 1));
    if (!name || !value) return fail("The address has a broken %-escape.");
    if (*name == "time") {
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
      return fail("The page does not know \"" + Shown(*name, 40) +
                  "\": it takes ?time=HH:MM:SS, ?mono, ?nomouse and ?mute.");
    if (!value->empty()) return fail("\"" + *name + "\" takes no value: write ?" + *name + " alone.");
    *flag = true;
  }
  return options;
}

}  // namespace web
