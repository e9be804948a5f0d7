/*
 * Unpacks, parses and reorders a font file in one expression, where a std::exception from any step
 * ends as text in `error`.
 */
#include "host/window/console_font.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "host/vga/psf_font.h"
#include "host/window/gzip_file.h"

namespace window {

std::optional<host::Cp437Font> LoadConsoleFont(const std::string& path, std::string& error) {
  // Filled in before anything is tried, so it is non-empty even on success: test the returned
  // optional.
  error = "cannot load the font '" + path + "': ";
  const char* hint = path == kDefaultConsoleFont ? " (it comes with the Debian package console-data)" : "";
  if (::access(path.c_str(), R_OK) != 0) {
    error += std::strerror(errno) + std::string(hint);
    return std::nullopt;
  }
  try {
    return host::Cp437FontFromPsf(host::ParsePsf(ReadMaybeGzippedFile(path)));
  } catch (const std::exception& e) {
    error += e.what();
    return std::nullopt;
  }
}

}  // namespace window
