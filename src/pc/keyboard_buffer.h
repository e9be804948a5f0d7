#pragma once
// The BIOS keyboard buffer: fifteen two-byte entries, each with the shift flags of its key.
#include <cstddef>
#include <deque>

#include "pc/seam/frame.h"

namespace pc {

class KeyboardBuffer {
 public:
  static constexpr size_t kCapacity = 15;

  // A full buffer drops the key, as the BIOS does.
  bool Push(BiosKey key) {
    if (keys_.size() >= kCapacity) return false;
    keys_.push_back(key);
    return true;
  }
  bool Empty() const { return keys_.empty(); }
  size_t Size() const { return keys_.size(); }
  const BiosKey& Front() const { return keys_.front(); }
  BiosKey Pop() {
    BiosKey k = keys_.front();
    keys_.pop_front();
    return k;
  }
  void Clear() { keys_.clear(); }

 private:
  std::deque<BiosKey> keys_;
};

}  // namespace pc
