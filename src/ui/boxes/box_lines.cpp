/*
 * Keeps a box's lines as a singly linked list with two heap blocks per non-empty line, the node
 * and its text. Add appends by walking to the end, Get and LongestLength read the length bytes,
 * and Release frees everything and leaves the list ready for reuse.
 */
#include "ui/boxes/box_lines.h"

#include <algorithm>
#include <cstring>

#include "rt/heap.h"

struct BoxLines::Node {
  static void* operator new(size_t size) { return rt::GetMem(static_cast<uint32_t>(size)); }
  static void operator delete(void* block, size_t size) {
    rt::FreeMem(static_cast<uint8_t*>(block), static_cast<uint32_t>(size));
  }

  uint8_t* text;  // length byte then the characters; null for an empty line
  Node* next;
};

namespace {

Text TextOf(const uint8_t* block) {
  if (block == nullptr) return {};
  return Text(reinterpret_cast<const char*>(block + 1), block[0]);
}

}  // namespace

void BoxLines::Add(const Text& text) {
  // The limit also keeps the 8-bit count from wrapping to 0.
  if (count_ == kMaxLines) return;
  Node* node = new Node{nullptr, nullptr};
  Node** end = &first_;
  while (*end != nullptr) end = &(*end)->next;
  *end = node;
  ++count_;
  const size_t length = std::min(text.size(), kMaxTextLength);
  if (length == 0) return;
  node->text = rt::GetMem(static_cast<uint32_t>(length + 1));
  node->text[0] = static_cast<uint8_t>(length);
  std::memcpy(node->text + 1, text.data(), length);
}

Text BoxLines::Get(uint8_t index) const {
  const Node* node = first_;
  // Index 0 stops on the first node as 1 does, so the return below has to rule it out.
  for (uint8_t i = 1; i < index && node != nullptr; ++i) node = node->next;
  return node != nullptr && index >= 1 ? TextOf(node->text) : Text();
}

uint8_t BoxLines::LongestLength() const {
  uint8_t longest = 0;
  for (const Node* node = first_; node != nullptr; node = node->next)
    if (node->text != nullptr) longest = std::max(longest, node->text[0]);
  return longest;
}

void BoxLines::Release() {
  while (first_ != nullptr) {
    Node* next = first_->next;
    // The heap needs the size the block was taken with, which the length byte gives back: 5
    // characters free 6 bytes.
    if (first_->text != nullptr) rt::FreeMem(first_->text, first_->text[0] + 1u);
    delete first_;
    first_ = next;
  }
  count_ = 0;
}
