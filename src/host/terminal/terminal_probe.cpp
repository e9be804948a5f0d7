/*
 * Sends the chosen questions in one write, then gathers bytes until they are answered, the
 * deadline passes, reading fails or the stop descriptor becomes readable. Each round parses all
 * the bytes received so far from the start, so a reply split over several reads is recognised once
 * its last byte is in. Bytes that form no reply end up in `typed`, in the order they came.
 */
#include "host/terminal/terminal_probe.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <vector>

#include "host/text/terminal_output.h"

namespace term {
namespace {

constexpr std::string_view kUtf8Request = "\x1b[H\x1b[6n\xc3\xa9\x1b[6n";
constexpr std::string_view kSecondaryAttributesRequest = "\x1b[>c";

// Up to `count` numbers split by ';' from `i`, then `final`: their length from `at`, or 0.
size_t NumbersThen(std::string_view text, size_t at, size_t i, int count, char final, int* numbers) {
  for (int n = 0; n < count; ++n) {
    const size_t start = i;
    numbers[n] = 0;
    // Six digits at most, so the value fits an int; a seventh is neither `final` nor ';' and gives
    // 0.
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 6)
      numbers[n] = numbers[n] * 10 + (text[i++] - '0');
    if (i == start || i >= text.size()) return 0;
    // The 'c' reply may end after fewer than `count` numbers, the 'R' reply only after exactly
    // two: for ESC [ 1 ; 2 R the result is 6.
    if (text[i] == final) return n + 1 == count || final == 'c' ? i + 1 - at : 0;
    if (text[i++] != ';') return 0;
  }
  return 0;
}

}  // namespace

std::string ProbeRequest(const ProbeQuestions& questions) {
  std::string request;
  if (questions.gnuScreen) request += kSecondaryAttributesRequest;
  if (questions.utf8) request += kUtf8Request;
  return request;
}

ProbeAnswer ReadProbeAnswer(std::string_view received) {
  ProbeAnswer answer;
  std::vector<int> columns;
  for (size_t i = 0; i < received.size();) {
    int numbers[5] = {};
    size_t length = 0;
    // ESC [ row ; column R, twice; ESC [ > kind ; version ; ... c, once.
    if (received.substr(i, 3) == "\x1b[>" && !answer.terminalKind) {
      length = NumbersThen(received, i, i + 3, 5, 'c', numbers);
      if (length) {
        answer.terminalKind = numbers[0];
        answer.terminalVersion = numbers[1];
      }
    } else if (received.substr(i, 2) == "\x1b[" && columns.size() < 2) {
      length = NumbersThen(received, i, i + 2, 2, 'R', numbers);
      if (length) columns.push_back(numbers[1]);
    }
    if (length) {
      i += length;
    } else {
      // An incomplete reply lands here byte by byte, until a later round sees it whole.
      answer.typed += received[i++];
    }
  }
  // From column 1, a second report of column 2 gives true and one of column 3 false.
  if (columns.size() == 2) answer.showsUtf8 = columns[1] - columns[0] == 1;
  return answer;
}

ProbeAnswer Probe(int in, int out, const ProbeQuestions& questions, int timeoutMs, int stopFd) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const auto left = [&] {
    return static_cast<int>(
        std::max<int64_t>(0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
  };
  const std::string request = ProbeRequest(questions);
  if (host::WriteAll(out, request.data(), request.size(), timeoutMs, stopFd) != host::WriteEnd::kWritten) return {};
  std::string received;
  for (;;) {
    ProbeAnswer answer = ReadProbeAnswer(received);
    if (answer.Answers(questions)) return answer;
    const int wait = left();
    if (wait == 0) return answer;
    // poll skips a negative descriptor, so a `stopFd` of -1 never ends the wait.
    pollfd fds[2] = {{in, POLLIN, 0}, {stopFd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, wait);
    // `left` measures against the fixed deadline, so repeated signals do not lengthen the wait.
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || (fds[1].revents & POLLIN) || !(fds[0].revents & POLLIN)) return answer;
    // As much as the terminal has sent: a read that cannot wait.
    int available = 0;
    if (::ioctl(in, FIONREAD, &available) != 0 || available <= 0) return answer;
    char buffer[256];
    const ssize_t n = ::read(in, buffer, std::min(sizeof buffer, static_cast<size_t>(available)));
    if (n <= 0) return answer;
    received.append(buffer, static_cast<size_t>(n));
  }
}

}  // namespace term
