#pragma once
// Screen regions as text pictures: one line per row, characters as they stand (code page
// 437 bytes, with '.' for character 0), and attribute maps as two hex digits per cell.
#include <string>
#include <vector>

#include "pc/frame.h"
#include "pc/pc.h"

namespace testing_support {

// Rows top..bottom, columns left..right, 1-based inclusive, of the PC's display as it is now.
std::string Picture(pc::Pc& pc, int left, int top, int right, int bottom);
std::string Attributes(pc::Pc& pc, int left, int top, int right, int bottom);
std::string Picture(const pc::Frame& frame, int left, int top, int right, int bottom);
std::string Attributes(const pc::Frame& frame, int left, int top, int right, int bottom);
// Joins lines with newlines, for writing expected pictures.
std::string Lines(const std::vector<std::string>& lines);

}  // namespace testing_support
