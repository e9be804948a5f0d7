#pragma once
// Asking the terminal what the environment does not tell, before the first screen:
// - whether it shows UTF-8 (when the locale does not say): the cursor's position is reported, a
//   two-byte UTF-8 character written, the position reported again. A terminal that shows UTF-8
//   has moved the cursor by one cell; one that shows each byte, by two.
// - whether it is GNU screen (when STY says it may be): its secondary device attributes say 83.
//   With mouse reporting on, screen holds a lone Esc back until the next byte comes.
#include <optional>
#include <string>
#include <string_view>

namespace term {

// How long a terminal that never answers holds up the first screen.
inline constexpr int kProbeTimeoutMs = 200;

struct ProbeQuestions {
  bool utf8 = false;
  bool gnuScreen = false;
};

// What is sent: for screen, the secondary device attributes asked; for UTF-8, the cursor home
// (where a character can be written and the cursor move), a report asked, "é" in UTF-8, another
// report asked.
std::string ProbeRequest(const ProbeQuestions& questions);

struct ProbeAnswer {
  std::optional<bool> showsUtf8;    // nothing: no two reports came
  std::optional<int> terminalKind;  // the first number of the secondary device attributes
  int terminalVersion = 0;          // their second
  std::string typed;                // what else came meanwhile: keys typed, for the program

  bool IsGnuScreen() const { return terminalKind == 83; }
  bool Answers(const ProbeQuestions& questions) const {
    return (!questions.utf8 || showsUtf8) && (!questions.gnuScreen || terminalKind);
  }
};

// The answer in what the terminal has sent so far.
ProbeAnswer ReadProbeAnswer(std::string_view received);

// Sends the request on `out` (the terminal, in raw mode, not blocking) and reads `in` for the
// answers, for at most `timeoutMs`, or less when `stopFd` (if not -1) becomes readable.
ProbeAnswer Probe(int in, int out, const ProbeQuestions& questions, int timeoutMs, int stopFd);

}  // namespace term
