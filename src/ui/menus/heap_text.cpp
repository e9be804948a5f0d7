/*
 * Keeps one short text at a time in a heap block whose first byte is its length; that byte later
 * gives both the size of the view and the number of bytes to free.
 */
#include "ui/menus/heap_text.h"

#include <algorithm>

#include "base/text.h"
#include "rt/heap.h"

bool HeapText::Keep(std::string_view text) {
  Release();
  // The length must fit the block's first byte, so the cut comes before the size is worked out.
  text = text.substr(0, kMaxTextLength);
  if (text.empty()) return true;
  const auto bytes = static_cast<uint32_t>(text.size() + 1);
  if (rt::MaxAvail() < bytes) return false;
  block_ = rt::GetMem(bytes);
  block_[0] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), block_ + 1);
  return true;
}

void HeapText::Release() {
  if (block_ == nullptr) return;
  rt::FreeMem(block_, static_cast<uint32_t>(block_[0]) + 1);
  block_ = nullptr;
}

std::string_view HeapText::View() const {
  if (block_ == nullptr) return {};
  return {reinterpret_cast<const char*>(block_ + 1), block_[0]};
}
