#pragma once
// The headless host with keys named as a person writes them, for scripts.
#include <cstdint>
#include <string_view>

#include "host/headless/headless_host.h"

namespace support {

class ScriptedHost : public headless::HeadlessHost {
 public:
  using HeadlessHost::Key;
  void Key(int64_t atMs, std::string_view name);  // "Enter", "Ctrl+F5", "a" ...: ParseKey's names
  void Type(int64_t atMs, std::string_view text, int64_t gapMs = 10);
};

}  // namespace support
