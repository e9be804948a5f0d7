#include "pc/byte_hash.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The idle detection tells drawing from waiting by the hash alone: the smallest drawing, one byte
// anywhere in a screen (the lanes and the tail alike), must change it.
TEST(ByteHash, EveryOneByteChangeOfAScreenChangesTheHash) {
  for (const size_t size : {4000u, 4003u, 21u}) {
    std::vector<uint8_t> screen(size);
    for (size_t i = 0; i < size; ++i) screen[i] = static_cast<uint8_t>(i % 2 ? 0x17 : 0xB1);
    const uint64_t hash = pc::HashBytes(screen.data(), size);
    for (size_t i = 0; i < size; ++i) {
      std::vector<uint8_t> drawn = screen;
      drawn[i] = static_cast<uint8_t>(drawn[i] ^ 0x01);
      ASSERT_NE(pc::HashBytes(drawn.data(), size), hash) << "byte " << i << " of " << size;
    }
    // Words that trade places (between lanes here) hash otherwise too.
    std::vector<uint8_t> one = screen, other = screen;
    one[0] = other[8] = 'A';
    one[8] = other[0] = 'B';
    EXPECT_NE(pc::HashBytes(one.data(), size), pc::HashBytes(other.data(), size)) << size;
  }
}

}  // namespace
