// libFuzzer target for the console-font reader: gzip (with its cap), PSF 1 and 2, the code
// page 437 order. Built and run by `make fuzz`, with console-data's fonts as seeds.
//
// Besides crashes it checks that nothing inflates past the cap, that a parsed font's bitmaps and
// table agree with its header, and that the file reader (fstat, the read cap) reads a regular
// file to the same bytes, or refuses it alike.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/vga/cp437_font.h"
#include "host/vga/psf_font.h"
#include "host/window/gzip_file.h"

namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

void CheckFont(const host::PsfFont& font) {
  Require(font.width > 0 && font.height > 0 && font.glyphCount > 0);
  const auto glyphBytes = static_cast<size_t>(font.height * font.BytesPerRow());
  Require(font.bitmaps.size() == static_cast<size_t>(font.glyphCount) * glyphBytes);
  for (const auto& [codePoint, glyph] : font.glyphOf) Require(glyph >= 0 && glyph < font.glyphCount);
  Require(font.Glyph(font.glyphCount - 1).size() == glyphBytes);
  try {
    host::Cp437FontFromPsf(font);
    Require(font.width == 8 && font.height == host::kGlyphHeight);
  } catch (const std::runtime_error&) {
  }
}

std::optional<std::vector<uint8_t>> Inflated(std::span<const uint8_t> bytes) {
  try {
    return window::GunzipIfGzipped(bytes);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

// The same bytes through the file reader, from a memory file (a regular file to fstat).
std::optional<std::vector<uint8_t>> ReadBack(std::span<const uint8_t> bytes) {
  static const int fd = ::memfd_create("font", MFD_CLOEXEC);
  Require(fd >= 0);
  Require(::ftruncate(fd, 0) == 0 && ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
  static const std::string path = "/proc/self/fd/" + std::to_string(fd);
  try {
    return window::ReadMaybeGzippedFile(path);
  } catch (const std::runtime_error&) {
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const std::optional<std::vector<uint8_t>> inflated = Inflated(bytes);
  Require(ReadBack(bytes) == inflated);
  if (!inflated) return 0;
  Require(inflated->size() <= window::kLargestFontFile);
  try {
    CheckFont(host::ParsePsf(*inflated));
  } catch (const std::runtime_error&) {
  }
  return 0;
}
