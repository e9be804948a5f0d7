#pragma once
// The letter case test that hotkeys use.
#include <bitset>
#include <cstdint>

class TLetterCase {
 public:
  void Init();

  // False for every code above 255.
  bool IsLower(uint16_t code) const { return code <= 255 && lower_.test(code); }
  char Upper(char c) const;

 private:
  std::bitset<256> lower_;
};

extern TLetterCase LetterCase;
