/*
 * Changes only the letters 'a' to 'z', found in a table that is empty until Init has run.
 */
#include "ui/input/letter_case.h"

TLetterCase LetterCase;

void TLetterCase::Init() {
  lower_.reset();
  for (int c = 'a'; c <= 'z'; ++c) lower_.set(static_cast<size_t>(c));
}

char TLetterCase::Upper(char c) const {
  const auto byte = static_cast<unsigned char>(c);
  return lower_.test(byte) ? static_cast<char>(byte - 'a' + 'A') : c;
}
