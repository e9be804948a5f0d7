#include "host/window/gzip_file.h"

#include <zlib.h>

#include <memory>
#include <stdexcept>

namespace window {

// zlib's gz functions read plain files as they are.
std::vector<uint8_t> ReadMaybeGzippedFile(const std::string& path) {
  const std::unique_ptr<gzFile_s, decltype(&gzclose)> file(gzopen(path.c_str(), "rb"), &gzclose);
  if (!file) throw std::runtime_error("cannot open " + path);
  std::vector<uint8_t> bytes;
  uint8_t chunk[1 << 14];
  for (;;) {
    const int n = gzread(file.get(), chunk, sizeof chunk);
    if (n < 0) throw std::runtime_error("cannot read " + path);
    if (n == 0) break;
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  return bytes;
}

}  // namespace window
