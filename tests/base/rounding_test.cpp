/*
 * Checks DivideRoundingHalfAway against a table of quotients with numerators of either sign.
 */
#include <gtest/gtest.h>

#include "base/rounding.h"

namespace {

TEST(Rounding, QuotientsGoToTheNearestWithHalvesAwayFromZero) {
  struct Case {
    int32_t numerator, denominator, quotient;
  };
  // 612 / 24 is 25.5 and goes up to 26, while 611 / 24 stays at 25; -15 / 10 goes to -2, not -1.
  const Case cases[] = {
      {0, 24, 0},   {4, 10, 0},    {5, 10, 1},    {15, 10, 2},   {-4, 10, 0},
      {-5, 10, -1}, {-15, 10, -2}, {612, 24, 26}, {611, 24, 25}, {-612, 24, -26},
      {1, 3, 0},    {2, 3, 1},     {-2, 3, -1},   {315, 10, 32}, {-327680, 10, -32768},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DivideRoundingHalfAway(c.numerator, c.denominator), c.quotient) << c.numerator << "/" << c.denominator;
}

}  // namespace
