#include "host/sound/wav_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>

namespace sound {

namespace {

// A write to a pipe whose reader has gone raises SIGPIPE, which would end the run; it is kept
// pending for the length of the write and taken back, so that the write just fails with EPIPE.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    alreadyPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &before_);
  }
  ~PipeSignalHeld() {
    if (!alreadyPending_) {
      const timespec none{0, 0};
      while (sigtimedwait(&pipe_, nullptr, &none) < 0 && errno == EINTR) {
      }
    }
    pthread_sigmask(SIG_SETMASK, &before_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;

 private:
  sigset_t pipe_{};
  sigset_t before_{};
  bool alreadyPending_ = false;
};

}  // namespace

std::unique_ptr<WavFile> WavFile::Open(const std::string& path, std::string& error) {
  // Non-blocking, so that a FIFO nobody reads is refused instead of waited on for good.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || ::fcntl(fd, F_SETFL, 0) != 0) {
    error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<WavFile>(new WavFile(fd, S_ISREG(st.st_mode)));
}

WavFile::~WavFile() { ::close(fd_); }

size_t WavFile::Append(const uint8_t* data, size_t size, std::string& error) {
  const PipeSignalHeld held;
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd_, data + done, size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = n < 0 ? std::strerror(errno) : "nothing could be written";
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

bool WavFile::Rewrite(const uint8_t* data, size_t size, std::string& error) {
  for (;;) {
    const ssize_t n = ::pwrite(fd_, data, size, 0);
    if (n < 0 && errno == EINTR) continue;
    if (n == static_cast<ssize_t>(size)) return true;
    error = n < 0 ? std::strerror(errno) : "the header could not be written whole";
    return false;
  }
}

}  // namespace sound
