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

// A cursor position report, ESC [ row ; column R, at `at`: its length and column, or 0.
size_t ReportAt(std::string_view text, size_t at, int& column) {
  if (text.substr(at, 2) != "\x1b[") return 0;
  size_t i = at + 2;
  int numbers[2] = {0, 0};
  for (int n = 0; n < 2; ++n) {
    const size_t start = i;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])) && i - start < 5)
      numbers[n] = numbers[n] * 10 + (text[i++] - '0');
    if (i == start || i >= text.size() || text[i] != (n == 0 ? ';' : 'R')) return 0;
    ++i;
  }
  column = numbers[1];
  return i - at;
}

}  // namespace

ProbeAnswer ReadProbeAnswer(std::string_view received) {
  ProbeAnswer answer;
  std::vector<int> columns;
  for (size_t i = 0; i < received.size();) {
    int column = 0;
    if (const size_t length = columns.size() < 2 ? ReportAt(received, i, column) : 0) {
      columns.push_back(column);
      i += length;
    } else {
      answer.typed += received[i++];
    }
  }
  if (columns.size() == 2) answer.showsUtf8 = columns[1] - columns[0] == 1;
  return answer;
}

ProbeAnswer ProbeUtf8(int in, int out, int timeoutMs, int stopFd) {
  using Clock = std::chrono::steady_clock;
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  const auto left = [&] {
    return static_cast<int>(std::max<int64_t>(
        0, std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count()));
  };
  std::string received;
  if (host::WriteAll(out, kProbeRequest.data(), kProbeRequest.size(), timeoutMs, stopFd) != host::WriteEnd::kWritten)
    return {};
  for (;;) {
    ProbeAnswer answer = ReadProbeAnswer(received);
    if (answer.showsUtf8) return answer;
    const int wait = left();
    if (wait == 0) return answer;
    pollfd fds[2] = {{in, POLLIN, 0}, {stopFd, POLLIN, 0}};
    const int ready = ::poll(fds, 2, wait);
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
