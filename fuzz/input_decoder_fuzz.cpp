// libFuzzer target for the terminal input decoder, and for the reading of the terminal's answers
// before the first screen, which hands the rest to it.
//
// Built and run by `make fuzz` (FUZZ_SECONDS a target), with the other targets.
//
// Besides crashes it checks that how the bytes are split into reads does not change the keys
// (when no timeout falls between them), that no event is empty, and that nothing stays pending
// once time has passed.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "host/terminal/input_decoder.h"
#include "host/terminal/terminal_probe.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckEvents(const std::vector<term::InputEvent>& events) {
  for (const term::InputEvent& e : events) {
    if (const auto* key = std::get_if<term::KeyEvent>(&e)) {
      Require(key->key.code != 0);
    } else {
      const auto& mouse = std::get<term::MouseEvent>(e);
      Require(mouse.column >= 1 && mouse.row >= 1);
    }
  }
}

std::vector<term::InputEvent> Decode(std::string_view bytes, size_t chunk) {
  term::InputDecoder decoder;
  std::vector<term::InputEvent> events;
  for (size_t at = 0; at < bytes.size(); at += chunk) {
    for (auto& e : decoder.Feed(bytes.substr(at, chunk), 0)) events.push_back(e);
    if (const auto deadline = decoder.NextDeadline()) Require(*deadline >= 0);
  }
  for (auto& e : decoder.Tick(1000)) events.push_back(e);
  Require(!decoder.NextDeadline().has_value());
  return events;
}

// Reads at increasing times taken from the data: the first byte of each record is the pause
// before it, the second its length.
void DecodeTimed(std::string_view data) {
  term::InputDecoder decoder;
  int64_t now = 0;
  size_t at = 0;
  while (at + 2 <= data.size()) {
    now += static_cast<uint8_t>(data[at]);
    const size_t length = static_cast<uint8_t>(data[at + 1]) % 16;
    at += 2;
    const std::string_view bytes = data.substr(at, length);
    at += bytes.size();
    if (const auto deadline = decoder.NextDeadline(); deadline && *deadline <= now) CheckEvents(decoder.Tick(now));
    CheckEvents(decoder.Feed(bytes, now));
    if (const auto deadline = decoder.NextDeadline()) Require(*deadline > now);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const std::vector<term::InputEvent> whole = Decode(bytes, bytes.size() + 1);
  CheckEvents(whole);
  for (size_t chunk : {size_t{1}, size_t{3}}) {
    const std::vector<term::InputEvent> split = Decode(bytes, chunk);
    Require(split.size() == whole.size());
    for (size_t i = 0; i < whole.size(); ++i) Require(split[i] == whole[i]);
  }
  DecodeTimed(bytes);
  // What is not an answer is typed input, in its order: never more than came.
  const term::ProbeAnswer answer = term::ReadProbeAnswer(bytes);
  Require(answer.typed.size() <= bytes.size());
  CheckEvents(Decode(answer.typed, answer.typed.size() + 1));
  return 0;
}
