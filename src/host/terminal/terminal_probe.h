#pragma once
// Asking the terminal whether it shows UTF-8, when the locale does not say: the cursor's
// position is reported, a two-byte UTF-8 character written, the position reported again. A
// terminal that shows UTF-8 has moved the cursor by one cell; one that shows each byte, by two.
#include <optional>
#include <string>
#include <string_view>

namespace term {

// How long a terminal that never answers holds up the first screen.
inline constexpr int kProbeTimeoutMs = 200;

// What is sent: the cursor home (where a character can be written and the cursor move), a report
// asked, "é" in UTF-8, another report asked.
inline constexpr std::string_view kProbeRequest = "\x1b[H\x1b[6n\xc3\xa9\x1b[6n";

struct ProbeAnswer {
  std::optional<bool> showsUtf8;  // nothing: no two reports came in time
  std::string typed;              // what else came meanwhile: keys typed, for the program
};

// The answer in what the terminal has sent so far: both reports' columns, once they are there.
ProbeAnswer ReadProbeAnswer(std::string_view received);

// Sends the request on `out` (the terminal, in raw mode, not blocking) and reads `in` for the two
// reports, for at most `timeoutMs`, or less when `stopFd` (if not -1) becomes readable.
ProbeAnswer ProbeUtf8(int in, int out, int timeoutMs, int stopFd);

}  // namespace term
