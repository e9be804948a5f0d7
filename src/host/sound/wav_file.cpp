#include "host/sound/wav_file.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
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
  // Non-blocking, so that a FIFO nobody reads is refused instead of waited on for good; a stream
  // stays so, a regular file blocks as files do.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0644);
  struct stat st {};
  if (fd < 0 || ::fstat(fd, &st) != 0 || (S_ISREG(st.st_mode) && ::fcntl(fd, F_SETFL, 0) != 0)) {
    error = std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<WavFile>(new WavFile(fd, S_ISREG(st.st_mode)));
}

WavFile::~WavFile() { ::close(fd_); }

size_t WavFile::Append(const uint8_t* data, size_t size, std::string& error) {
  const PipeSignalHeld pipeSignal;
  if (!seekable_) {
    held_.append(reinterpret_cast<const char*>(data), size);
    const bool delivered = Deliver(error);
    if (delivered && held_.size() <= kMostBehindBytes) return size;
    if (delivered) error = "its reader fell more than 2 s of sound behind";
    // Of these bytes, those that went out.
    return size - std::min(size, held_.size());
  }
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

bool WavFile::Deliver(std::string& error) {
  size_t done = 0;
  while (done < held_.size()) {
    const ssize_t n = ::write(fd_, held_.data() + done, held_.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    error = n < 0 ? std::strerror(errno) : "nothing could be written";
    held_.erase(0, done);
    return false;
  }
  held_.erase(0, done);
  return true;
}

bool WavFile::Complete(std::string& error) {
  const PipeSignalHeld pipeSignal;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kCompleteMs);
  while (!held_.empty()) {
    if (!Deliver(error)) return false;
    if (held_.empty()) break;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd p{fd_, POLLOUT, 0};
    if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) == 0) {
      error = "its reader did not take the end of the recording";
      return false;
    }
  }
  return true;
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
