#pragma once
// The characters of the frame styles (code page 437).
#include <cstdint>

// Style 6, the header bar, has no sides; its characters here are unused.
constexpr uint8_t kHeaderBarStyle = 6;

struct FrameCharacters {
  char topLeft, top, topRight, left, rightTee, bottomRight, bottomLeft, leftTee, right, bottom;
};

// 0 spaces, 1 single, 2 double, 3 double sides, 4 double top and bottom, 5 single top-left and
// double bottom-right; 7..255 that one character all round.
FrameCharacters FrameStyleCharacters(uint8_t style);

// The character of a horizontal line in a style.
char LineCharacter(uint8_t style);
