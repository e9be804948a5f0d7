#pragma once
// A number in decimal digits, for the run time's lines, which have no library to format them.
#include <cstdint>

namespace rt {

// Writes `n` at `at` (at most 10 characters, no terminator) and answers the end.
inline char* PutDecimal(char* at, uint32_t n) {
  char digits[10];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (count > 0) *at++ = digits[--count];
  return at;
}

}  // namespace rt
