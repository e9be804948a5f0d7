#pragma once
// The text lines of a box, in the order they were added, kept on the PC's heap: each non-empty
// line as a length-prefixed copy of exactly its length + 1 bytes, an empty one as no text.
#include <cstdint>

#include "base/text.h"

class BoxLines {
 public:
  static constexpr uint8_t kMaxLines = 255;

  BoxLines() = default;
  BoxLines(const BoxLines&) = delete;
  BoxLines& operator=(const BoxLines&) = delete;
  ~BoxLines() { Release(); }

  // A line past the 255th is left out.
  void Add(const Text& text);
  uint8_t Count() const { return count_; }
  // Line `index`, counted from 1.
  Text Get(uint8_t index) const;
  uint8_t LongestLength() const;
  void Release();

 private:
  struct Node;
  Node* first_ = nullptr;
  uint8_t count_ = 0;
};
