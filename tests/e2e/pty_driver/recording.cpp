/*
 * Runs the program on a pseudo-terminal, plays a scenario's keys and clicks to it and saves its
 * raw output with the byte offset of each checkpoint. The parent feeds what it reads to a
 * VtermScreen, which acts as the terminal and shows the screen the steps are matched against. Each
 * turn of the loop drains output first, then checks the timeout, then sends a queued input; the
 * next step is tried only with an empty queue and a still screen.
 */
#include "recording.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>

#include "scenario.h"
#include "vterm_screen.h"

namespace e2e {
namespace {

int64_t NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// What the terminal sends for each key the scenario uses. The Linux console has no Ctrl+F5: it
// sends F5 for it.
std::string KeyBytes(const std::string& keys, const std::string& name) {
  static const std::map<std::string, std::string> kKeys = {
      {"Space", " "},     {"Enter", "\r"},     {"Esc", "\x1b"},    {"Up", "\x1b[A"},
      {"Down", "\x1b[B"}, {"Right", "\x1b[C"}, {"Left", "\x1b[D"}, {"Ctrl+F5", "\x1b[15;5~"},
  };
  const auto it = kKeys.find(name);
  if (it == kKeys.end() || (keys == "linux" && name == "Ctrl+F5"))
    throw std::invalid_argument("a " + keys + " terminal cannot send " + name);
  return it->second;
}

// The SGR form: button 0, the cell, and M for a press or m for a release, so a press at column 5,
// row 3 ends in 0;5;3M.
std::string MouseReport(int column, int row, bool press) {
  return "\x1b[<0;" + std::to_string(column) + ";" + std::to_string(row) + (press ? "M" : "m");
}

void WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    // Record makes the descriptor non-blocking, so a full buffer gives EAGAIN and the write is
    // tried again; other errors give up the rest without telling the caller.
    if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

std::string ScreenText(const ScreenDump& dump) {
  std::string text;
  for (const auto& row : dump.rows) text += "  |" + RowText(row) + "|\n";
  return text;
}

[[noreturn]] void RunChild(const RecordOptions& options) {
  ::setenv("TERM", options.term.c_str(), 1);
  if (options.colorterm.empty())
    ::unsetenv("COLORTERM");
  else
    ::setenv("COLORTERM", options.colorterm.c_str(), 1);
  ::unsetenv("NO_COLOR");
  std::vector<char*> argv;
  // Not the full path: a test that signals "<path> --mute" by its command line must not hit us.
  std::string name = "numora";
  argv.push_back(name.data());
  // argv holds bare pointers into name and this copy, so both must live until execv; the copy is
  // there because options is const and argv wants char*.
  std::vector<std::string> arguments = options.arguments;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::execv(options.program.c_str(), argv.data());
  ::_exit(127);
}

}  // namespace

int Record(const RecordOptions& options, std::ostream& log) {
  const bool lineDrawing =
      std::find(options.arguments.begin(), options.arguments.end(), "--charset=ascii") != options.arguments.end();
  const std::vector<Step> steps = lineDrawing ? LineDrawingScenario(options.scenario) : Scenario(options.scenario);
  std::ofstream output(options.directory + "/output.bin", std::ios::binary);
  std::ofstream checkpoints(options.directory + "/checkpoints.txt");
  if (!output || !checkpoints) {
    log << "cannot write into " << options.directory << "\n";
    return 2;
  }

  winsize size{};
  size.ws_row = 25;
  size.ws_col = 80;
  int master = -1;
  const pid_t child = ::forkpty(&master, nullptr, nullptr, &size);
  if (child < 0) {
    log << "forkpty failed\n";
    return 2;
  }
  if (child == 0) RunChild(options);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);

  VtermScreen screen(25, 80);
  // Bytes written to output.bin so far, which is what a checkpoint's offset counts.
  size_t offset = 0;
  int64_t lastActivity = NowMs();  // the last output or input
  int64_t stepStart = lastActivity;
  size_t next = 0;
  bool failed = false;
  std::deque<Action> actions;
  std::optional<ScreenDump> quietScreen;  // the screen since the last output

  for (;;) {
    pollfd p{master, POLLIN, 0};
    ::poll(&p, 1, 10);
    char buffer[4096];
    const ssize_t n = ::read(master, buffer, sizeof buffer);
    if (n > 0) {
      output.write(buffer, n);
      offset += static_cast<size_t>(n);
      screen.Feed(std::string_view(buffer, static_cast<size_t>(n)));
      // What the emulated terminal has to say in reply goes back to the program as if typed.
      WriteAll(master, screen.TakeOutput());
      lastActivity = NowMs();
      quietScreen.reset();
      continue;
    }
    // On Linux the read fails with EIO once the child's side is closed, so an error other than
    // EAGAIN and EINTR counts as the end.
    if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) break;  // the program has gone
    const int64_t now = NowMs();
    // stepStart moves only when a step is satisfied, so a program that keeps drawing does not put
    // the limit off.
    if (next < steps.size() && now - stepStart > options.stepTimeoutMs) {
      log << "step " << next << " timed out waiting for '" << steps[next].shows << "'; the screen:\n"
          << ScreenText(screen.Dump());
      failed = true;
      ::kill(child, SIGKILL);
      break;
    }
    const bool quiet = now - lastActivity >= options.quietMs;
    if (!actions.empty()) {
      const Action& a = actions.front();
      if (a.afterQuiet && !quiet) continue;
      if (!a.key.empty())
        WriteAll(master, KeyBytes(options.keys, a.key));
      else if (screen.MouseReporting())  // as a terminal: reports only while they are asked for
        WriteAll(master, MouseReport(a.column, a.row, a.press));
      // Dropped even when no mouse report was sent, or the queue would never empty.
      actions.pop_front();
      lastActivity = now;
      continue;
    }
    if (next >= steps.size()) continue;
    const Step& step = steps[next];
    // The end step is not matched here: the loop runs on until the program goes, and the final
    // screen is checked after that.
    if (step.end || !quiet) continue;
    if (!quietScreen) quietScreen = screen.Dump();
    if (!Satisfied(step, *quietScreen)) continue;
    // The offset is noted before the step's inputs go out, so a replay up to it gives the very
    // screen that satisfied the step.
    if (!step.checkpoint.empty()) checkpoints << offset << ' ' << step.checkpoint << '\n' << std::flush;
    for (const Action& a : Actions(step)) actions.push_back(a);
    ++next;
    stepStart = now;
  }
  output.flush();
  int status = 0;
  ::waitpid(child, &status, 0);
  ::close(master);
  // A death by signal is told as a shell does, 128 plus the signal's number: SIGKILL, 9, gives
  // 137.
  const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  std::ofstream(options.directory + "/status") << code << '\n';
  if (failed) return 1;
  if (next + 1 != steps.size() || !steps[next].end) {
    log << "the program ended at step " << next << " with status " << code << "; the screen:\n"
        << ScreenText(screen.Dump());
    return 1;
  }
  if (!Satisfied(steps[next], screen.Dump())) {
    log << "no farewell on the screen:\n" << ScreenText(screen.Dump());
    return 1;
  }
  checkpoints << offset << ' ' << steps[next].checkpoint << '\n';
  // A non-zero status fails the recording even when every step was met.
  if (code != 0) {
    log << "the program ended with status " << code << "\n";
    return 1;
  }
  return 0;
}

}  // namespace e2e
