/*
 * Turns key text such as "Ctrl+Alt+F5" into a BIOS key. ParseKey strips the modifiers, then sends
 * a single character to the character lookup and anything longer through KeyNamed. Names are
 * case-sensitive, and an unknown one gives nullopt.
 */
#include "support/bios_keys.h"

#include <array>
#include <string>

#include "pc/seam/keyboard_layout.h"

namespace support {

using namespace pc;

namespace {

std::optional<Key> KeyNamed(std::string_view name) {
  static constexpr std::array<std::pair<std::string_view, Key>, 14> kNames = {{
      {"Enter", Key::kEnter},
      {"Esc", Key::kEscape},
      {"Tab", Key::kTab},
      {"Backspace", Key::kBackspace},
      {"Up", Key::kUp},
      {"Down", Key::kDown},
      {"Left", Key::kLeft},
      {"Right", Key::kRight},
      {"Home", Key::kHome},
      {"End", Key::kEnd},
      {"PgUp", Key::kPageUp},
      {"PgDn", Key::kPageDown},
      {"Ins", Key::kInsert},
      {"Del", Key::kDelete},
  }};
  for (const auto& [n, key] : kNames)
    if (n == name) return key;
  if (name.size() >= 2 && name[0] == 'F') {
    // atoi gives 0 when no digit follows the F, so the range check turns down such names as well
    // as "F13".
    const int number = std::atoi(std::string(name.substr(1)).c_str());
    if (number >= 1 && number <= 12) return FunctionKey(number);
  }
  return std::nullopt;
}

}  // namespace

std::optional<BiosKey> ParseKey(std::string_view text) {
  Modifiers modifiers;
  for (;;) {
    // The strict size test leaves at least one character for the key: "Ctrl++" is Ctrl with "+".
    // Prefixes may come in any order.
    if (text.size() > 6 && text.substr(0, 6) == "Shift+") {
      modifiers.shift = true;
      text.remove_prefix(6);
    } else if (text.size() > 5 && text.substr(0, 5) == "Ctrl+") {
      modifiers.ctrl = true;
      text.remove_prefix(5);
    } else if (text.size() > 4 && text.substr(0, 4) == "Alt+") {
      modifiers.alt = true;
      text.remove_prefix(4);
    } else
      break;
  }
  if (text == "Space") text = " ";
  if (text.size() == 1) return BiosKeyForCharacter(static_cast<uint8_t>(text[0]), modifiers);
  const auto key = KeyNamed(text);
  if (!key) return std::nullopt;
  return BiosKeyFor(*key, modifiers);
}

}  // namespace support
