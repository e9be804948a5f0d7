/*
 * Builds centred, filtered and numeric text as new strings.
 */
#include "base/text.h"

Text CenterText(const Text& text, uint8_t width, char fill) {
  if (text.size() > width) return text;
  Text out(width, fill);
  // An odd gap leaves the extra fill on the right: 3 characters in 6 get 1 before and 2 after.
  out.replace((width - text.size()) / 2, text.size(), text);
  return out;
}

Text StripChar(const Text& text, char c) {
  Text out;
  for (const char ch : text)
    if (ch != c) out.push_back(ch);
  return out;
}

Text IntToText(int32_t value) { return std::to_string(value); }
