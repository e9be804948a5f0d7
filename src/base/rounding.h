#pragma once
// Floating-point values become whole numbers to the nearest, halves away from zero.
#include <cmath>
#include <cstdint>

inline int64_t RoundHalfAway(double value) { return static_cast<int64_t>(std::round(value)); }
