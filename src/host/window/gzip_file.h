#pragma once
// A console font's file, gunzipped when it is gzip-compressed (console fonts usually are).
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace window {

// A console font is a few KB (the largest in console-data inflates to 12 KB): far more than
// that, as stored or inflated, is not one, and is refused before it is all read.
inline constexpr size_t kLargestFontFile = 64 * 1024;

// Throws std::runtime_error, saying why in a few words, when the file cannot be read, is not a
// regular file (a device, a FIFO, a directory), or holds or inflates to more than
// kLargestFontFile bytes.
std::vector<uint8_t> ReadMaybeGzippedFile(const std::string& path);

// `bytes` inflated when they start as gzip does, else as they are. Throws std::runtime_error
// when they are more than kLargestFontFile bytes, as they are or inflated, or the gzip data is
// damaged.
std::vector<uint8_t> GunzipIfGzipped(std::span<const uint8_t> bytes);

}  // namespace window
