/*
 * Runs a command on its own pseudo-terminal and measures it from outside. The constructor forks
 * the child and keeps its pid and the master descriptor, through which all input and output pass.
 * WaitFor, FirstOutputWithin and Drain consume the same stream, so bytes taken by one are gone for
 * the others; StartUpSeconds only polls and belongs before them. The CPU, switch and memory
 * figures come from /proc and leave the terminal alone.
 */
#include "pty_program.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <dirent.h>

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace bench {

PtyProgram::PtyProgram(const std::vector<std::string>& command, int columns, int rows,
                       const std::vector<std::string>& environment) {
  std::vector<char*> argv;
  for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  // Taken before the fork, so start-up time includes creating the process and loading the program.
  started_ = std::chrono::steady_clock::now();
  winsize ws{};
  ws.ws_col = static_cast<unsigned short>(columns);
  ws.ws_row = static_cast<unsigned short>(rows);
  pid_ = ::forkpty(&master_, nullptr, nullptr, &ws);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    ::setenv("TERM", "xterm-256color", 1);
    ::setenv("COLORTERM", "truecolor", 1);
    // putenv keeps the pointer itself, which holds because the strings live until execv copies
    // them. Coming last, these settings can override TERM and COLORTERM.
    for (const std::string& setting : environment) ::putenv(const_cast<char*>(setting.c_str()));
    ::execv(argv[0], argv.data());
    // Reached only if execv fails. _exit keeps the child from flushing stdio buffers inherited
    // from the parent.
    _exit(127);
  }
}

PtyProgram::~PtyProgram() {
  if (pid_ > 0) {
    ::kill(pid_, SIGTERM);
    // Reading on lets a child that is still writing its last output finish instead of blocking on
    // a full terminal buffer before waitpid.
    Drain(std::chrono::milliseconds(200));
    ::waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) ::close(master_);
}

bool PtyProgram::WaitFor(const std::string& text, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  char buffer[4096];
  while (seen_.find(text) == std::string::npos) {
    // Worked out afresh on each pass, so a steady trickle of output cannot stretch the limit.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{master_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t n = ::read(master_, buffer, sizeof buffer);
    // On Linux the read fails once the child's side is closed, which ends the wait early.
    if (n <= 0) return false;
    seen_.append(buffer, static_cast<size_t>(n));
  }
  // Text after the match stays for the next call: with "xPickY" and "Pick", 1 + 4 bytes go and "Y"
  // remains.
  seen_.erase(0, seen_.find(text) + text.size());
  return true;
}

double PtyProgram::StartUpSeconds(std::chrono::milliseconds limit) {
  pollfd p{master_, POLLIN, 0};
  const auto end = started_ + limit;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
  // A negative timeout would make poll wait forever, so a limit already past becomes 0.
  if (::poll(&p, 1, static_cast<int>(std::max<long>(left.count(), 0))) <= 0) return -1;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count();
}

// Times from the call, so earlier output must be drained first or it would pass for the answer.
double PtyProgram::FirstOutputWithin(std::chrono::milliseconds limit) {
  const auto start = std::chrono::steady_clock::now();
  pollfd p{master_, POLLIN, 0};
  if (::poll(&p, 1, static_cast<int>(limit.count())) <= 0) return -1;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // Clears the rest of the answer after the time is taken, so the 50 ms of quiet is not counted.
  Drain(std::chrono::milliseconds(50));
  return seconds;
}

void PtyProgram::Send(const std::string& bytes) {
  [[maybe_unused]] const ssize_t n = ::write(master_, bytes.data(), bytes.size());
}

// Discards output until `quiet` passes without any; it limits the silence, not the total time.
void PtyProgram::Drain(std::chrono::milliseconds quiet) {
  char buffer[4096];
  pollfd p{master_, POLLIN, 0};
  while (::poll(&p, 1, static_cast<int>(quiet.count())) > 0) {
    if (::read(master_, buffer, sizeof buffer) <= 0) break;
  }
}

namespace {

// The sum over the process's threads of what `ofTask` reads from /proc/PID/task/TID/.
template <typename Reading>
double SumOverThreads(pid_t pid, Reading ofTask) {
  const std::string tasks = "/proc/" + std::to_string(pid) + "/task/";
  double total = 0;
  if (DIR* dir = ::opendir(tasks.c_str())) {
    while (const dirent* entry = ::readdir(dir))
      if (entry->d_name[0] != '.') total += ofTask(tasks + entry->d_name + "/");
    ::closedir(dir);
  }
  return total;
}

// A field of a /proc status file, such as "VmHWM:" or "voluntary_ctxt_switches:".
long StatusField(const std::string& path, const std::string& name) {
  std::ifstream status(path);
  // stol skips the blanks and stops at the unit: "VmHWM:   5120 kB" gives 5120. A missing field or
  // file gives 0.
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name, 0) == 0) return std::stol(line.substr(name.size()));
  return 0;
}

}  // namespace

double PtyProgram::CpuSeconds() const {
  // schedstat's first field is the time on a CPU in nanoseconds: /proc/PID/stat counts whole
  // 10 ms ticks, too coarse for a program that is nearly always asleep.
  return SumOverThreads(pid_, [](const std::string& task) {
    std::ifstream schedstat(task + "schedstat");
    double ns = 0;
    return schedstat >> ns ? ns / 1e9 : 0.0;
  });
}

long PtyProgram::VoluntarySwitches() const {
  return static_cast<long>(SumOverThreads(pid_, [](const std::string& task) {
    return static_cast<double>(StatusField(task + "status", "voluntary_ctxt_switches:"));
  }));
}

// Memory is shared by the threads, so the process's own status is read once, not summed.
long PtyProgram::PeakResidentKb() const { return StatusField("/proc/" + std::to_string(pid_) + "/status", "VmHWM:"); }

}  // namespace bench
