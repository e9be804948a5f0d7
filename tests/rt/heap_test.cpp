/*
 * Tests the heap alone on plain arrays, then through the run-time calls inside a session. The bare
 * heap answers a request it cannot meet with null, while GetMem and FreeMem end the program with
 * an exit code and a message. Giving a block back takes its size as well as its address, and both
 * must match a block in use.
 */
#include <gtest/gtest.h>

#include <array>
#include "rt/heap.h"
#include "rt/runtime.h"
#include "support/session.h"

namespace {

TEST(Heap, TakesFirstFitAndMergesFreedBlocks) {
  alignas(8) std::array<uint8_t, 1000> memory{};
  rt::Heap heap;
  heap.AddRange(memory.data(), 1000);
  EXPECT_EQ(heap.MaxAvail(), 1000u);
  uint8_t* a = heap.TryTake(100);
  uint8_t* b = heap.TryTake(100);
  uint8_t* c = heap.TryTake(100);
  ASSERT_TRUE(a && b && c);
  heap.Release(b, 100);
  // The tail of 688 bytes is the largest block; MemAvail adds the free 104 to it, 792 in all.
  EXPECT_EQ(heap.MaxAvail(), 1000u - 312u);  // three blocks of 104, the middle one free
  EXPECT_EQ(heap.MemAvail(), 1000u - 208u);
  heap.Release(a, 100);
  heap.Release(c, 100);
  // Joining only the neighbour on one side would leave the range in pieces here.
  EXPECT_EQ(heap.MaxAvail(), 1000u);
  EXPECT_EQ(heap.TryTake(1001), nullptr);
}

TEST(Heap, TheBudgetIsWholeGranules) {
  alignas(8) std::array<uint8_t, 3999> memory{};
  rt::Heap heap;
  heap.AddRange(memory.data(), 3999);
  // 3999 / 8 is 499 whole granules, and 499 * 8 = 3992.
  EXPECT_EQ(heap.MaxAvail(), 3992u);
}

TEST(Heap, RunningOutEndsTheProgramWithTheRunTimesError) {
  pc::MachineConfig c;
  c.heapBytes = 64;
  support::Session s(c);
  const auto result = s.Run([] { rt::GetMem(100); });
  EXPECT_TRUE(result.ended);
  EXPECT_EQ(result.exitCode, 203);
  EXPECT_EQ(s.host.Output(), "Runtime error 203: heap overflow\r\n");
}

TEST(Heap, TwoRangesThatMeetStayTwoBlocks) {
  alignas(8) std::array<uint8_t, 2048> memory{};
  rt::Heap heap;
  heap.AddRange(memory.data(), 1024);
  heap.AddRange(memory.data() + 1024, 1024);
  uint8_t* a = heap.TryTake(1024);
  uint8_t* b = heap.TryTake(1024);
  ASSERT_TRUE(a && b);
  heap.Release(a, 1024);
  heap.Release(b, 1024);
  // The ranges touch in memory, yet no block may reach across from one to the other.
  EXPECT_EQ(heap.MaxAvail(), 1024u);
  EXPECT_EQ(heap.MemAvail(), 2048u);
}

TEST(Heap, GivingBackWhatIsNotABlockEndsTheProgramWithTheRunTimesError) {
  // Blocks a, b and c of 16 bytes each, b given back; then a block that is not one.
  const struct {
    const char* what;
    int offset;  // from a
    uint32_t size;
  } cases[] = {
      {"b twice", 16, 16}, {"a with b's bytes", 0, 32}, {"off its granule", 3, 8}, {"before the heap", -64, 8}};
  for (const auto& c : cases) {
    // An error ends the run, so every case gets a fresh session.
    support::Session s;
    const auto result = s.Run([&c] {
      uint8_t* a = rt::GetMem(16);
      uint8_t* b = rt::GetMem(16);
      rt::GetMem(16);
      rt::FreeMem(b, 16);
      // a + 16 is b, already free; 32 bytes from a run on into b; 3 is no multiple of 8; -64 lies
      // below the first block.
      rt::FreeMem(a + c.offset, c.size);
    });
    EXPECT_TRUE(result.ended) << c.what;
    EXPECT_EQ(result.exitCode, 204) << c.what;
    EXPECT_EQ(s.host.Output(), "Runtime error 204: invalid pointer operation\r\n") << c.what;
  }
}

TEST(Termination, HaltEndsTheRunWithItsCode) {
  for (int code : {0, 1, 255}) {
    support::Session s;
    const auto result = s.Run([code] { rt::Halt(code); });
    // Even code 0 counts as ended, unlike a plain return.
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, code);
  }
}

}  // namespace
