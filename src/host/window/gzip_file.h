#pragma once
// A whole file, gunzipped when it is gzip-compressed (console fonts usually are).
#include <cstdint>
#include <string>
#include <vector>

namespace window {

// Throws std::runtime_error when the file cannot be read.
std::vector<uint8_t> ReadMaybeGzippedFile(const std::string& path);

}  // namespace window
