#pragma once
// Whole-number quotients to the nearest, halves away from zero, in integer arithmetic: the same
// answer on every machine, with or without a coprocessor.
#include <cstdint>

// denominator > 0; |numerator| + denominator / 2 must fit in 32 bits.
constexpr int32_t DivideRoundingHalfAway(int32_t numerator, int32_t denominator) {
  const int32_t half = denominator / 2;
  return numerator >= 0 ? (numerator + half) / denominator : -((half - numerator) / denominator);
}
