#include "host/run/signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

namespace host {

namespace {

int pipeFds[2] = {-1, -1};
int endingFds[2] = {-1, -1};
volatile sig_atomic_t endedBy = 0;
// The signals' arrivals counted, and at which count the last stop and the last continue came.
std::atomic<unsigned> arrivals{0};
std::atomic<unsigned> lastStop{0};
std::atomic<unsigned> lastContinue{0};
bool ending[NSIG] = {};
std::vector<int> forwardedSignals;
void (*crashRestore)() = nullptr;

// Those whose default ends the process, as Linux has them, but the crashes below and the two
// that are ignored; the real-time signals are added to them.
constexpr int kEnding[] = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,  SIGALRM,
                           SIGXCPU, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
// Those a fault raises in the process itself: it cannot go on to a calm moment.
constexpr int kCrashes[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
constexpr int kIgnored[] = {SIGPIPE, SIGXFSZ};

const std::vector<int>& EndingSignals() {
  static const std::vector<int> all = [] {
    std::vector<int> signals(std::begin(kEnding), std::end(kEnding));
    for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) signals.push_back(s);
    return signals;
  }();
  return all;
}

void Forward(int signal) {
  const int saved = errno;
  const unsigned arrival = ++arrivals;
  if (signal == SIGTSTP) lastStop = arrival;
  if (signal == SIGCONT) lastContinue = arrival;
  const char byte = static_cast<char>(signal);
  [[maybe_unused]] ssize_t n = ::write(pipeFds[1], &byte, 1);
  if (ending[signal] && endedBy == 0) {
    endedBy = signal;
    n = ::write(endingFds[1], &byte, 1);
  }
  errno = saved;
}

void Crash(int signal) {
  if (crashRestore != nullptr) crashRestore();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
}

void Handle(int signal, void (*handler)(int), int flags) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = flags;
  ::sigaction(signal, &action, nullptr);
}

}  // namespace

void Signals::Install(std::span<const int> hostSignals, void (*onCrash)()) {
  if (pipeFds[0] < 0 && ::pipe2(pipeFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  if (endingFds[0] < 0 && ::pipe2(endingFds, O_CLOEXEC | O_NONBLOCK) != 0) return;
  // A run starts with no ending signal seen.
  for (char byte; ::read(endingFds[0], &byte, 1) == 1;) {
  }
  endedBy = 0;
  forwardedSignals = EndingSignals();
  for (const int s : forwardedSignals) ending[s] = true;
  forwardedSignals.insert(forwardedSignals.end(), hostSignals.begin(), hostSignals.end());
  crashRestore = onCrash;
  for (const int s : forwardedSignals) Handle(s, Forward, SA_RESTART);
  for (const int s : kCrashes) Handle(s, Crash, SA_RESETHAND);
  IgnoreWriteSignals();
}

void Signals::IgnoreWriteSignals() {
  for (const int s : kIgnored) ::signal(s, SIG_IGN);
}

void Signals::Uninstall() {
  for (const int s : forwardedSignals) ::signal(s, SIG_DFL);
  for (const int s : kCrashes) ::signal(s, SIG_DFL);
}

int Signals::ReadFd() { return pipeFds[0]; }

int Signals::Next() {
  char byte = 0;
  return ::read(pipeFds[0], &byte, 1) == 1 ? static_cast<unsigned char>(byte) : 0;
}

int Signals::EndingFd() { return endingFds[0]; }

int Signals::EndedBy() { return endedBy; }

void Signals::StopSelf() {
  // A SIGCONT that came after the stop (while the terminal was given back) has already done its
  // work: stopping now would wait for another. One that comes from here on stays pending where
  // it can be seen, and still continues the process once it is stopped.
  sigset_t continueSignal, before, pending;
  sigemptyset(&continueSignal);
  sigaddset(&continueSignal, SIGCONT);
  pthread_sigmask(SIG_BLOCK, &continueSignal, &before);
  sigpending(&pending);
  if (lastContinue <= lastStop && sigismember(&pending, SIGCONT) != 1) {
    ::signal(SIGTSTP, SIG_DFL);
    ::raise(SIGTSTP);
    Handle(SIGTSTP, Forward, SA_RESTART);
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

void Signals::DieOf(int signal) {
  Uninstall();
  ::signal(signal, SIG_DFL);
  ::raise(signal);
  _exit(128 + signal);
}

}  // namespace host
