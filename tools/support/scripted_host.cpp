/*
 * Turns key names and plain text into timed key presses on the headless host, and throws for any
 * name that ParseKey finds no code for.
 */
#include "support/scripted_host.h"

#include <stdexcept>
#include <string>

#include "support/bios_keys.h"

namespace support {

void ScriptedHost::Key(int64_t atMs, std::string_view name) {
  const auto key = ParseKey(name);
  if (!key) throw std::invalid_argument("no BIOS code for key " + std::string(name));
  Key(atMs, *key);
}

void ScriptedHost::Type(int64_t atMs, std::string_view text, int64_t gapMs) {
  for (const char c : text) {
    Key(atMs, std::string_view(&c, 1));
    atMs += gapMs;
  }
}

}  // namespace support
