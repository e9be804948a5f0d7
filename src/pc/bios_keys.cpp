/*
 * Works out the BIOS code of a key from its scan code and the modifiers held, keeping no state
 * between calls. ParseKey strips the modifier prefixes, then passes a single character to
 * CharacterKey and anything else to NamedKey. Both build their answer with Make, which packs scan
 * code and character into one word beside the shift flags. An empty result means the combination
 * gives no key, so a caller has to test for it.
 */
#include "pc/bios_keys.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace pc {

namespace {

uint8_t FlagsFor(uint8_t modifiers) {
  uint8_t flags = 0;
  if (modifiers & kShift) flags |= shift::kLeftShift;
  if (modifiers & kCtrl) flags |= shift::kCtrl;
  if (modifiers & kAlt) flags |= shift::kAlt;
  return flags;
}

BiosKey Make(uint8_t scan, uint8_t character, uint8_t modifiers) {
  return {static_cast<uint16_t>((scan << 8) | character), FlagsFor(modifiers)};
}

// Scan codes of the US layout for ASCII 32..126, with the shifted characters.
struct KeyPlace {
  uint8_t scan;
  bool shifted;
};

// A row's characters stand in scan code order, so the position found is added to the row's first
// code: 's' is at 1 in the row from 1Eh and gives 1Fh. Both strings of a row must stay aligned, or
// a shifted character lands on another key.
std::optional<KeyPlace> PlaceOf(char c) {
  static constexpr std::string_view kRow1 = "1234567890-=", kRow1Shift = "!@#$%^&*()_+";
  static constexpr std::string_view kQ = "qwertyuiop[]", kQShift = "QWERTYUIOP{}";
  static constexpr std::string_view kA = "asdfghjkl;'`", kAShift = "ASDFGHJKL:\"~";
  static constexpr std::string_view kZ = "\\zxcvbnm,./", kZShift = "|ZXCVBNM<>?";
  const struct {
    std::string_view plain, shifted;
    uint8_t firstScan;
  } rows[] = {{kRow1, kRow1Shift, 0x02}, {kQ, kQShift, 0x10}, {kA, kAShift, 0x1E}, {kZ, kZShift, 0x2B}};
  if (c == ' ') return KeyPlace{0x39, false};
  for (const auto& row : rows) {
    if (auto i = row.plain.find(c); i != std::string_view::npos)
      return KeyPlace{static_cast<uint8_t>(row.firstScan + i), false};
    if (auto i = row.shifted.find(c); i != std::string_view::npos)
      return KeyPlace{static_cast<uint8_t>(row.firstScan + i), true};
  }
  return std::nullopt;
}

}  // namespace

std::optional<BiosKey> CharacterKey(char c, uint8_t modifiers) {
  const auto place = PlaceOf(c);
  if (!place) return std::nullopt;
  // 'A' passed without modifiers still reports Shift in its flags, as typing it needs that key.
  const uint8_t mods = static_cast<uint8_t>(modifiers | (place->shifted ? kShift : 0));
  const bool letter = std::isalpha(static_cast<unsigned char>(c)) != 0;
  // Ahead of the Alt and Ctrl cases, so that Space gives 3920h under each of them.
  if (c == ' ') return Make(0x39, ' ', mods);
  if (mods & kAlt) {
    if (letter) return Make(place->scan, 0, mods);
    // With Alt the top row moves to codes of its own: '1' goes from 02h to 78h, '=' from 0Dh to
    // 83h.
    if (place->scan >= 0x02 && place->scan <= 0x0D) return Make(static_cast<uint8_t>(place->scan + 0x76), 0, mods);
    return std::nullopt;
  }
  if (mods & kCtrl) {
    // Upper case first, so 'c' and 'C' both give 43h - 40h = 3.
    if (letter) return Make(place->scan, static_cast<uint8_t>(std::toupper(static_cast<unsigned char>(c)) - '@'), mods);
    switch (c) {
      // Each pair is one key's plain and shifted character; Ctrl gives both the same code.
      case '2': case '@': return Make(0x03, 0, mods);
      case '6': case '^': return Make(0x07, 0x1E, mods);
      case '-': case '_': return Make(0x0C, 0x1F, mods);
      case '[': case '{': return Make(0x1A, 0x1B, mods);
      case ']': case '}': return Make(0x1B, 0x1D, mods);
      case '\\': case '|': return Make(0x2B, 0x1C, mods);
      default: return std::nullopt;
    }
  }
  return Make(place->scan, static_cast<uint8_t>(c), mods);
}

std::optional<BiosKey> NamedKey(std::string_view name, uint8_t m) {
  const bool shift = m & kShift, ctrl = m & kCtrl, alt = m & kAlt;
  if (name == "Enter") return alt ? std::nullopt : std::optional(Make(0x1C, ctrl ? 0x0A : 0x0D, m));
  if (name == "Esc") return alt ? std::nullopt : std::optional(Make(0x01, 0x1B, m));
  if (name == "Tab") {
    if (ctrl || alt) return std::nullopt;
    return Make(0x0F, shift ? 0x00 : 0x09, m);
  }
  if (name == "Backspace") return alt ? std::nullopt : std::optional(Make(0x0E, ctrl ? 0x7F : 0x08, m));
  if (name == "Space") return Make(0x39, ' ', m);
  if (name.size() >= 2 && name[0] == 'F' && std::isdigit(static_cast<unsigned char>(name[1]))) {
    const int n = std::stoi(std::string(name.substr(1)));
    if (n < 1 || n > 10) return std::nullopt;  // F11 and F12 only reach function 10h
    // Alt outranks Ctrl and Ctrl outranks Shift when several are held. Ctrl+F5 gives 5Eh + 5 - 1 =
    // 62h.
    const int base = alt ? 0x68 : ctrl ? 0x5E : shift ? 0x54 : 0x3B;
    return Make(static_cast<uint8_t>(base + n - 1), 0, m);
  }
  struct Grey {
    std::string_view name;
    uint8_t scan;
    int ctrlScan;  // -1: dropped with Ctrl
  };
  static constexpr std::array<Grey, 10> kGrey = {{{"Home", 0x47, 0x77}, {"Up", 0x48, -1}, {"PgUp", 0x49, 0x84},
                                                 {"Left", 0x4B, 0x73}, {"Right", 0x4D, 0x74}, {"End", 0x4F, 0x75},
                                                 {"Down", 0x50, -1}, {"PgDn", 0x51, 0x76}, {"Ins", 0x52, -1},
                                                 {"Del", 0x53, -1}}};
  for (const Grey& g : kGrey) {
    if (g.name != name) continue;
    if (alt) return std::nullopt;
    if (ctrl) return g.ctrlScan < 0 ? std::nullopt : std::optional(Make(static_cast<uint8_t>(g.ctrlScan), 0, m));
    return Make(g.scan, 0, m);
  }
  return std::nullopt;
}

std::optional<BiosKey> ParseKey(std::string_view text) {
  uint8_t modifiers = 0;
  for (;;) {
    // The length must exceed the prefix, so a character is always left over: "Shift++" becomes '+'
    // with Shift, while a bare "Shift+" stays whole and matches no name. Prefixes may come in any
    // order.
    if (text.size() > 6 && text.substr(0, 6) == "Shift+") { modifiers |= kShift; text.remove_prefix(6); }
    else if (text.size() > 5 && text.substr(0, 5) == "Ctrl+") { modifiers |= kCtrl; text.remove_prefix(5); }
    else if (text.size() > 4 && text.substr(0, 4) == "Alt+") { modifiers |= kAlt; text.remove_prefix(4); }
    else break;
  }
  if (text.size() == 1) return CharacterKey(text[0], modifiers);
  return NamedKey(text, modifiers);
}

}  // namespace pc
