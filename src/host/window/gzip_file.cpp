#include "host/window/gzip_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace window {
namespace {

constexpr uint8_t kGzipMagic[] = {0x1F, 0x8B};

[[noreturn]] void FailWithErrno(const char* doing) {
  throw std::runtime_error(std::string(doing) + ": " + std::strerror(errno));
}

struct FdCloser {
  void operator()(const int* fd) const { ::close(*fd); }
};

// At most kLargestFontFile + 1 bytes, so that a file without an end (or a huge one) is known
// for what it is at once.
std::vector<uint8_t> ReadBounded(int fd) {
  std::vector<uint8_t> bytes(kLargestFontFile + 1);
  size_t have = 0;
  while (have < bytes.size()) {
    const ssize_t n = ::read(fd, bytes.data() + have, bytes.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailWithErrno("cannot read it");
    if (n == 0) break;
    have += static_cast<size_t>(n);
  }
  if (have > kLargestFontFile) throw std::runtime_error("larger than a console font (over 64 KB)");
  bytes.resize(have);
  return bytes;
}

}  // namespace

std::vector<uint8_t> ReadMaybeGzippedFile(const std::string& path) {
  // Not blocking, so that opening a FIFO does not wait for a writer before fstat can refuse it.
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) FailWithErrno("cannot open it");
  const std::unique_ptr<int, FdCloser> closer(&fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0) FailWithErrno("cannot read it");
  if (!S_ISREG(status.st_mode)) throw std::runtime_error("not a regular file");
  return GunzipIfGzipped(ReadBounded(fd));
}

// Only the first gzip member counts: a font is one.
std::vector<uint8_t> GunzipIfGzipped(std::span<const uint8_t> bytes) {
  if (bytes.size() > kLargestFontFile) throw std::runtime_error("larger than a console font (over 64 KB)");
  if (bytes.size() < 2 || bytes[0] != kGzipMagic[0] || bytes[1] != kGzipMagic[1]) return {bytes.begin(), bytes.end()};
  z_stream stream{};
  if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) throw std::runtime_error("cannot inflate it");
  const std::unique_ptr<z_stream, decltype(&inflateEnd)> ender(&stream, &inflateEnd);
  std::vector<uint8_t> inflated(kLargestFontFile + 1);
  stream.next_in = const_cast<Bytef*>(bytes.data());
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = inflated.data();
  stream.avail_out = static_cast<uInt>(inflated.size());
  const int result = inflate(&stream, Z_FINISH);
  if (stream.total_out > kLargestFontFile) throw std::runtime_error("larger than a console font (over 64 KB inflated)");
  if (result != Z_STREAM_END) throw std::runtime_error("damaged gzip data");
  inflated.resize(stream.total_out);
  return inflated;
}

}  // namespace window
