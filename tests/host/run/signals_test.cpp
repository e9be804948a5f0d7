// What becomes of each signal once a host has installed its handling: each runs in a process of
// its own (a death test), since it may well end it.
#include "host/run/signals.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void NoCoreFiles() {
  const rlimit none{0, 0};
  ::setrlimit(RLIMIT_CORE, &none);
}

bool Readable(int fd) {
  pollfd p{fd, POLLIN, 0};
  return ::poll(&p, 1, 0) == 1;
}

// Raises `signal` after the install; the status says what the host was told (0: all as it
// should be for a signal that ends the run from outside, or for one of the host's own).
int RaiseAndTell(int signal, bool ending) {
  NoCoreFiles();
  const int hostSignals[] = {SIGWINCH};
  host::Signals::Install(hostSignals, nullptr);
  std::raise(signal);
  if (host::Signals::Next() != signal) return 1;
  // The ending fd stays readable once the pipe is read, for a wait of someone else's.
  if (Readable(host::Signals::EndingFd()) != ending) return 2;
  if (host::Signals::EndedBy() != (ending ? signal : 0)) return 3;
  return 0;
}

int CrashAfterInstall(int signal) {
  NoCoreFiles();
  host::Signals::Install({}, [] {
    constexpr char kSaid[] = "given back\n";
    [[maybe_unused]] const ssize_t n = ::write(2, kSaid, sizeof kSaid - 1);
  });
  std::raise(signal);
  return 0;
}

// Every signal whose default is to end the process (Linux's list) gives the terminal back first:
// those from outside end the run at a calm moment, the faults restore it in their handler.
TEST(Signals, EverySignalThatWouldEndTheProcessGivesTheTerminalBackFirst) {
  const int fromOutside[] = {SIGTERM,   SIGHUP,  SIGINT, SIGQUIT, SIGUSR1,   SIGUSR2,  SIGALRM, SIGXCPU,
                             SIGVTALRM, SIGPROF, SIGIO,  SIGPWR,  SIGSTKFLT, SIGRTMIN, SIGRTMAX};
  for (const int signal : fromOutside) {
    SCOPED_TRACE(std::string("forwarded: ") + strsignal(signal));
    EXPECT_EXIT(std::_Exit(RaiseAndTell(signal, true)), testing::ExitedWithCode(0), "");
  }
  const int faults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
  for (const int signal : faults) {
    SCOPED_TRACE(std::string("a crash: ") + strsignal(signal));
    EXPECT_EXIT(std::_Exit(CrashAfterInstall(signal)), testing::KilledBySignal(signal), "given back");
  }
}

TEST(Signals, TheHostsOwnSignalsDoNotEndTheRun) {
  EXPECT_EXIT(std::_Exit(RaiseAndTell(SIGWINCH, false)), testing::ExitedWithCode(0), "");
}

// A file-size limit (ulimit -f, with --wav) makes the write fail, for the writer to report;
// a closed pipe likewise.
TEST(Signals, AWriteBeyondTheFileSizeLimitFailsInsteadOfEndingTheProcess) {
  EXPECT_EXIT(
      {
        NoCoreFiles();
        host::Signals::Install({}, nullptr);
        rlimit limit{};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 1024;
        ::setrlimit(RLIMIT_FSIZE, &limit);
        FILE* file = std::tmpfile();
        const std::string bytes(4096, 'x');
        ssize_t n = ::write(::fileno(file), bytes.data(), bytes.size());
        if (n == 1024) n = ::write(::fileno(file), bytes.data(), bytes.size());
        std::_Exit(n < 0 && errno == EFBIG ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

// A stop that is continued while the host is still giving the terminal back (a SIGCONT a few
// milliseconds after the SIGTSTP) must not leave the process stopped, waiting for another; one
// that is not continued yet stops it. Each in a child of its own, watched for a stop.
TEST(Signals, AStopContinuedBeforeTheHostStopsDoesNotStopIt) {
  for (const bool continuedFirst : {true, false}) {
    SCOPED_TRACE(continuedFirst ? "SIGCONT before the stop" : "no SIGCONT yet");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // A group of its own, with its parent outside it: the kernel drops a stop sent to an
      // orphaned group, as the test runner's may be.
      ::setpgid(0, 0);
      const int hostSignals[] = {SIGTSTP, SIGCONT};
      host::Signals::Install(hostSignals, nullptr);
      std::raise(SIGTSTP);
      if (continuedFirst) std::raise(SIGCONT);
      host::Signals::StopSelf();
      std::_Exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, WUNTRACED), child);
    EXPECT_EQ(WIFSTOPPED(status), !continuedFirst);
    if (WIFSTOPPED(status)) {
      ::kill(child, SIGCONT);
      ASSERT_EQ(::waitpid(child, &status, 0), child);
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
}

}  // namespace
