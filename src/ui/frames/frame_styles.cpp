/*
 * Turns a style number into the characters that draw it, from a table for the framed styles and
 * from the number itself for the rest.
 */
#include "ui/frames/frame_styles.h"

namespace {

// The rows must keep the member order of FrameCharacters, because the braces fill it by position.
FrameCharacters FromCodes(const unsigned char (&codes)[10]) {
  const auto c = [&](int i) { return static_cast<char>(codes[i]); };
  return {c(0), c(1), c(2), c(3), c(4), c(5), c(6), c(7), c(8), c(9)};
}

}  // namespace

FrameCharacters FrameStyleCharacters(uint8_t style) {
  // In the order: top-left, top, top-right, left, right tee, bottom-right, bottom-left, left tee, right, bottom.
  static constexpr unsigned char kStyles[6][10] = {
      {32, 32, 32, 32, 32, 32, 32, 32, 32, 32},           {218, 196, 191, 179, 180, 217, 192, 195, 179, 196},
      {201, 205, 187, 186, 185, 188, 200, 204, 186, 205}, {214, 196, 183, 186, 182, 189, 211, 199, 186, 196},
      {213, 205, 184, 179, 181, 190, 212, 198, 179, 205}, {218, 196, 183, 179, 181, 188, 212, 198, 186, 205},
  };
  // Above 5 the style is its own character: 42 draws '*' all round.
  if (style <= 5) return FromCodes(kStyles[style]);
  const char c = static_cast<char>(style);
  return {c, c, c, c, c, c, c, c, c, c};
}

// Only horizontals matter here, so style 3 shares the single line and style 4 the double one.
char LineCharacter(uint8_t style) {
  switch (style) {
    case 0: return ' ';
    case 1:
    case 3: return static_cast<char>(196);
    case 2:
    case 4: return static_cast<char>(205);
    default: return static_cast<char>(style);
  }
}
