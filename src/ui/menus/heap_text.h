#pragma once
// A text kept in a block of the PC's heap as the menus keep theirs: a length byte, then the
// characters.
#include <cstdint>
#include <string_view>

class HeapText {
 public:
  // Copies the text (at most 255 characters) into a block of its length + 1 bytes. False,
  // keeping nothing, when the largest free block is smaller. An empty text takes no block.
  bool Keep(std::string_view text);
  void Release();

  std::string_view View() const;
  bool Empty() const { return block_ == nullptr; }

 private:
  uint8_t* block_ = nullptr;
};
