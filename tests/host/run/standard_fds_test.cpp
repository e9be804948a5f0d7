// Descriptors 0-2 settled before anything opens a file, each case in a process of its own.
#include "host/run/standard_fds.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "host/run/held_stderr.h"
#include "host/run/signals.h"

namespace {

bool IsDevNull(int fd) {
  struct stat s {};
  return ::fstat(fd, &s) == 0 && S_ISCHR(s.st_mode) && major(s.st_rdev) == 1 && minor(s.st_rdev) == 3;
}

// Closes those of 0-2 that `closed` names and settles them; 0 when each closed one is /dev/null,
// open for reading and writing, and the others are what they were.
int SettleAfterClosing(const std::string& closed) {
  const int kept = ::open("/dev/zero", O_RDONLY);  // what the open ones are, to tell them apart
  for (int fd = 0; fd <= 2; ++fd) ::dup2(kept, fd);
  for (const char c : closed) ::close(c - '0');
  if (!host::SettleStandardFds()) return 1;
  for (int fd = 0; fd <= 2; ++fd) {
    const bool wasClosed = closed.find(static_cast<char>('0' + fd)) != std::string::npos;
    if (IsDevNull(fd) != wasClosed) return 10 + fd;
    if (wasClosed && (::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDWR) return 20 + fd;
  }
  return 0;
}

TEST(StandardFds, EachClosedOneIsOpenedOnDevNullAndTheOthersAreLeftAlone) {
  for (const std::string closed : {"", "0", "1", "2", "02", "12", "012"}) {
    SCOPED_TRACE("closed: " + closed);
    EXPECT_EXIT(std::_Exit(SettleAfterClosing(closed)), testing::ExitedWithCode(0), "");
  }
}

// With stderr closed (`numora 2>&-`), the signal pipe would have taken descriptor 2 and the held
// stderr put a file in its place: signals must still reach the host while stderr is held.
TEST(StandardFds, WithStderrClosedASignalStillReachesTheHostWhileStderrIsHeld) {
  EXPECT_EXIT(
      {
        ::close(2);
        host::SettleStandardFds();
        host::Signals::Install({}, nullptr);
        host::HeldStderr held;
        held.Hold();
        std::raise(SIGTERM);
        std::_Exit(host::Signals::Next() == SIGTERM ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
