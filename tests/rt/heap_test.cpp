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
  EXPECT_EQ(heap.MaxAvail(), 1000u - 312u);  // three blocks of 104, the middle one free
  EXPECT_EQ(heap.MemAvail(), 1000u - 208u);
  heap.Release(a, 100);
  heap.Release(c, 100);
  EXPECT_EQ(heap.MaxAvail(), 1000u);
  EXPECT_EQ(heap.TryTake(1001), nullptr);
}

TEST(Heap, TheBudgetIsWholeGranules) {
  alignas(8) std::array<uint8_t, 3999> memory{};
  rt::Heap heap;
  heap.AddRange(memory.data(), 3999);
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

TEST(Termination, HaltEndsTheRunWithItsCode) {
  for (int code : {0, 1, 255}) {
    support::Session s;
    const auto result = s.Run([code] { rt::Halt(code); });
    EXPECT_TRUE(result.ended);
    EXPECT_EQ(result.exitCode, code);
  }
}

}  // namespace
