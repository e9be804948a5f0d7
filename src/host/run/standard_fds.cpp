#include "host/run/standard_fds.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace host {
namespace {
bool outputWasClosed = false;
}  // namespace

bool SettleStandardFds() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
    if (fd == 1) outputWasClosed = true;
    // The lowest free descriptor: this one, as those below it are open.
    const int null = ::open("/dev/null", O_RDWR);
    if (null != fd) {
      if (null >= 0) ::close(null);
      return false;
    }
  }
  return true;
}

bool StandardOutputWasClosed() { return outputWasClosed; }

}  // namespace host
