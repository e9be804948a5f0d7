#include "host/headless/scripted_run.h"

#include <vector>

namespace headless {

int64_t ScriptEveryScreenByKeyboard(HeadlessHost& host, int64_t startMs, int64_t stepMs) {
  const std::vector<std::vector<const char*>> steps = {
      {"Enter"},          // the tune
      {"Enter"},          // About
      {"Enter"},          // its OK
      {"Down", "Enter"},  // Pick 'Em
      {"Enter"},          // the picks window
      {"Down", "Enter"},  // Quit
      {"Enter"},          // Exit, where the focus starts
      {"Enter"},          // the environmental message's OK
  };
  int64_t at = startMs;
  for (const auto& keys : steps) {
    at += stepMs;
    int64_t t = at;
    for (const char* key : keys) host.Key(t, key), t += 100;
  }
  return at;
}

}  // namespace headless
