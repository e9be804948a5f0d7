/*
 * Both directions come from one function, `Glyph`, so they cannot disagree. The compiler runs it
 * over the codes to fill two constant tables: one holds each code's UTF-8 bytes, indexed by the
 * code, the other pairs of code point and code, sorted for a binary search. At run time nothing is
 * written, so the look-ups need no set-up and no locking.
 */
#include "host/text/cp437.h"

#include <algorithm>
#include <array>
#include <utility>

namespace host {
namespace {

// The tables are laid out as the code page's rows are.
// clang-format off
constexpr std::array<char32_t, 32> kControlGlyphs = {
    U' ',      U'\u263A', U'\u263B', U'\u2665', U'\u2666', U'\u2663', U'\u2660', U'\u2022',
    U'\u25D8', U'\u25CB', U'\u25D9', U'\u2642', U'\u2640', U'\u266A', U'\u266B', U'\u263C',
    U'\u25BA', U'\u25C4', U'\u2195', U'\u203C', U'\u00B6', U'\u00A7', U'\u25AC', U'\u21A8',
    U'\u2191', U'\u2193', U'\u2192', U'\u2190', U'\u221F', U'\u2194', U'\u25B2', U'\u25BC',
};

// Indexed by code - 128, so an entry's position is its meaning: B3h is entry 51, U+2502.
constexpr std::array<char32_t, 128> kHighHalf = {
    // 80h
    U'\u00C7', U'\u00FC', U'\u00E9', U'\u00E2', U'\u00E4', U'\u00E0', U'\u00E5', U'\u00E7',
    U'\u00EA', U'\u00EB', U'\u00E8', U'\u00EF', U'\u00EE', U'\u00EC', U'\u00C4', U'\u00C5',
    // 90h
    U'\u00C9', U'\u00E6', U'\u00C6', U'\u00F4', U'\u00F6', U'\u00F2', U'\u00FB', U'\u00F9',
    U'\u00FF', U'\u00D6', U'\u00DC', U'\u00A2', U'\u00A3', U'\u00A5', U'\u20A7', U'\u0192',
    // A0h
    U'\u00E1', U'\u00ED', U'\u00F3', U'\u00FA', U'\u00F1', U'\u00D1', U'\u00AA', U'\u00BA',
    U'\u00BF', U'\u2310', U'\u00AC', U'\u00BD', U'\u00BC', U'\u00A1', U'\u00AB', U'\u00BB',
    // B0h
    U'\u2591', U'\u2592', U'\u2593', U'\u2502', U'\u2524', U'\u2561', U'\u2562', U'\u2556',
    U'\u2555', U'\u2563', U'\u2551', U'\u2557', U'\u255D', U'\u255C', U'\u255B', U'\u2510',
    // C0h
    U'\u2514', U'\u2534', U'\u252C', U'\u251C', U'\u2500', U'\u253C', U'\u255E', U'\u255F',
    U'\u255A', U'\u2554', U'\u2569', U'\u2566', U'\u2560', U'\u2550', U'\u256C', U'\u2567',
    // D0h
    U'\u2568', U'\u2564', U'\u2565', U'\u2559', U'\u2558', U'\u2552', U'\u2553', U'\u256B',
    U'\u256A', U'\u2518', U'\u250C', U'\u2588', U'\u2584', U'\u258C', U'\u2590', U'\u2580',
    // E0h
    U'\u03B1', U'\u00DF', U'\u0393', U'\u03C0', U'\u03A3', U'\u03C3', U'\u00B5', U'\u03C4',
    U'\u03A6', U'\u0398', U'\u03A9', U'\u03B4', U'\u221E', U'\u03C6', U'\u03B5', U'\u2229',
    // F0h
    U'\u2261', U'\u00B1', U'\u2265', U'\u2264', U'\u2320', U'\u2321', U'\u00F7', U'\u2248',
    U'\u00B0', U'\u2219', U'\u00B7', U'\u221A', U'\u207F', U'\u00B2', U'\u25A0', U'\u00A0',
};
// clang-format on

constexpr char32_t Glyph(unsigned code) {
  if (code < 32) return kControlGlyphs[code];
  // Tested before the ASCII range, which would otherwise return the control character U+007F.
  if (code == 127) return U'\u2302';
  if (code < 128) return static_cast<char32_t>(code);
  return kHighHalf[code - 128];
}

struct Utf8 {
  std::array<char, 4> bytes{};
  uint8_t length = 0;
};

// For U+00E9, E9h >> 6 is 3 and the low six bits are 29h, giving C3h A9h; U+2502 takes the
// three-byte form, E2h 94h 82h.
constexpr Utf8 Encode(char32_t c) {
  Utf8 u;
  if (c < 0x80) {
    u.bytes[0] = static_cast<char>(c);
    u.length = 1;
  } else if (c < 0x800) {
    u.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
    u.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
    u.length = 2;
  } else {
    // Every glyph of the code page lies in the basic multilingual plane.
    u.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
    u.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    u.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
    u.length = 3;
  }
  return u;
}

constexpr std::array<Utf8, 256> kUtf8 = [] {
  std::array<Utf8, 256> table{};
  for (unsigned code = 0; code < 256; ++code) table[code] = Encode(Glyph(code));
  return table;
}();

// (code point, code) sorted by code point, for the reverse look-up. Code 0 is left out: its
// glyph is the space, which belongs to 20h.
constexpr std::array<std::pair<char32_t, uint8_t>, 255> kByCodePoint = [] {
  std::array<std::pair<char32_t, uint8_t>, 255> table{};
  for (unsigned code = 1; code < 256; ++code) {
    // Code 1 goes to entry 0, so the 255 entries are filled with no gap.
    table[code - 1] = {Glyph(code), static_cast<uint8_t>(code)};
  }
  // Pairs compare by code point first, the order `lower_bound` relies on; no two of these codes
  // share a glyph, so a code point has at most one answer.
  std::sort(table.begin(), table.end());
  return table;
}();

}  // namespace

char32_t Cp437ToUnicode(uint8_t code) { return Glyph(code); }

// The view points into the constant table, so it stays valid for the whole run.
std::string_view Cp437ToUtf8(uint8_t code) {
  const Utf8& u = kUtf8[code];
  return {u.bytes.data(), u.length};
}

std::optional<uint8_t> UnicodeToCp437(char32_t codePoint) {
  auto it = std::lower_bound(kByCodePoint.begin(), kByCodePoint.end(), codePoint,
                             [](const auto& entry, char32_t c) { return entry.first < c; });
  // The search stops at the first entry not below the code point, which may be another character:
  // U+20AC lands on U+2190 and gives nothing. U+000D gives nothing too, since code 13 is listed
  // under its glyph, U+266A.
  if (it == kByCodePoint.end() || it->first != codePoint) return std::nullopt;
  return it->second;
}

}  // namespace host
