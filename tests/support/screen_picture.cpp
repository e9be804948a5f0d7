#include "support/screen_picture.h"

#include <cstdio>

namespace testing_support {

std::string Picture(const pc::Frame& frame, int left, int top, int right, int bottom) {
  std::string out;
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      const uint8_t c = frame.Char(column - 1, row - 1);
      out.push_back(c == 0 ? '.' : static_cast<char>(c));
    }
    out.push_back('\n');
  }
  return out;
}

std::string Attributes(const pc::Frame& frame, int left, int top, int right, int bottom) {
  std::string out;
  char hex[3];
  for (int row = top; row <= bottom; ++row) {
    for (int column = left; column <= right; ++column) {
      std::snprintf(hex, sizeof hex, "%02X", frame.Attr(column - 1, row - 1));
      out += hex;
    }
    out.push_back('\n');
  }
  return out;
}

std::string Picture(pc::Pc& pc, int left, int top, int right, int bottom) {
  return Picture(pc.MakeFrame(), left, top, right, bottom);
}

std::string Attributes(pc::Pc& pc, int left, int top, int right, int bottom) {
  return Attributes(pc.MakeFrame(), left, top, right, bottom);
}

std::string Lines(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

}  // namespace testing_support
