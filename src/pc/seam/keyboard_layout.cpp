/*
 * Turns keys, typed characters and terminal bytes into BIOS key codes, or into nothing where the
 * BIOS drops the combination. A terminal byte is first sorted into a named key or a character. A
 * character is traced back to its US key through kUsLayout, and the modifiers then pick the code,
 * Alt before Ctrl before Shift. Make adds the shift flags to each result except a foreign
 * character, which carries none. The tables are constant and no state is kept between calls.
 */
#include "pc/seam/keyboard_layout.h"

#include <array>

namespace pc {
namespace {

// The scan code goes in the high byte and the character in the low one: scan 1Eh with 'a' (61h) is
// 1E61h.
constexpr uint16_t Code(unsigned scan, unsigned character) { return static_cast<uint16_t>(scan << 8 | character); }

BiosKey Make(uint16_t code, Modifiers modifiers) { return {code, ShiftFlags(modifiers)}; }

// The US layout: the keys that type characters, with their plain and shifted character.
struct KeyCaps {
  uint8_t scan;
  char plain;
  char shifted;
};

constexpr std::array<KeyCaps, 47> kUsKeys = {{
    {0x02, '1', '!'},  {0x03, '2', '@'}, {0x04, '3', '#'}, {0x05, '4', '$'}, {0x06, '5', '%'},  {0x07, '6', '^'},
    {0x08, '7', '&'},  {0x09, '8', '*'}, {0x0A, '9', '('}, {0x0B, '0', ')'}, {0x0C, '-', '_'},  {0x0D, '=', '+'},
    {0x10, 'q', 'Q'},  {0x11, 'w', 'W'}, {0x12, 'e', 'E'}, {0x13, 'r', 'R'}, {0x14, 't', 'T'},  {0x15, 'y', 'Y'},
    {0x16, 'u', 'U'},  {0x17, 'i', 'I'}, {0x18, 'o', 'O'}, {0x19, 'p', 'P'}, {0x1A, '[', '{'},  {0x1B, ']', '}'},
    {0x1E, 'a', 'A'},  {0x1F, 's', 'S'}, {0x20, 'd', 'D'}, {0x21, 'f', 'F'}, {0x22, 'g', 'G'},  {0x23, 'h', 'H'},
    {0x24, 'j', 'J'},  {0x25, 'k', 'K'}, {0x26, 'l', 'L'}, {0x27, ';', ':'}, {0x28, '\'', '"'}, {0x29, '`', '~'},
    {0x2B, '\\', '|'}, {0x2C, 'z', 'Z'}, {0x2D, 'x', 'X'}, {0x2E, 'c', 'C'}, {0x2F, 'v', 'V'},  {0x30, 'b', 'B'},
    {0x31, 'n', 'N'},  {0x32, 'm', 'M'}, {0x33, ',', '<'}, {0x34, '.', '>'}, {0x35, '/', '?'},
}};

// For each ASCII character, the key that types it and whether Shift is held for it.
struct TypedBy {
  uint8_t scan = 0;
  bool shifted = false;
};

// The inverse of kUsKeys, built at compile time. Characters that no key types, such as control
// codes, keep scan 0, so the range must be checked before a lookup.
constexpr std::array<TypedBy, 128> kUsLayout = [] {
  std::array<TypedBy, 128> t{};
  for (const KeyCaps& k : kUsKeys) {
    t[static_cast<uint8_t>(k.plain)] = {k.scan, false};
    t[static_cast<uint8_t>(k.shifted)] = {k.scan, true};
  }
  // Space has no entry in kUsKeys, so it is added by hand, and CapsOf(0x39) gives null.
  t[' '] = {0x39, false};
  return t;
}();

const KeyCaps* CapsOf(uint8_t scan) {
  for (const KeyCaps& k : kUsKeys) {
    if (k.scan == scan) return &k;
  }
  return nullptr;
}

// The three rows of letters. Each scan code in these ranges has an entry in kUsKeys, which is why
// ControlCode can use what CapsOf returns without a null check.
bool IsLetterScan(uint8_t scan) {
  return (scan >= 0x10 && scan <= 0x19) || (scan >= 0x1E && scan <= 0x26) || (scan >= 0x2C && scan <= 0x32);
}

// Ctrl with a character key: the letters and the few others the BIOS knows.
std::optional<uint16_t> ControlCode(uint8_t scan) {
  // A letter gives its place in the alphabet: 'c' has scan 2Eh and character 3, so Ctrl+C is
  // 2E03h.
  if (IsLetterScan(scan)) return Code(scan, static_cast<unsigned>(CapsOf(scan)->plain - 'a' + 1));
  switch (scan) {
    case 0x03: return Code(0x03, 0x00);
    case 0x07: return Code(0x07, 0x1E);
    case 0x0C: return Code(0x0C, 0x1F);
    case 0x1A: return Code(0x1A, 0x1B);
    case 0x1B: return Code(0x1B, 0x1D);
    case 0x2B: return Code(0x2B, 0x1C);
    case 0x39: return Code(0x39, 0x20);
    default: return std::nullopt;
  }
}

// Alt with a character key: letters, the digit row, - and =, and Space.
std::optional<uint16_t> AltCode(uint8_t scan) {
  if (IsLetterScan(scan)) return Code(scan, 0);
  if (scan >= 0x02 && scan <= 0x0D) return Code(scan + 0x76u, 0);  // 7800h..8300h
  if (scan == 0x39) return Code(0x39, 0x20);
  return std::nullopt;
}

struct GreyKey {
  uint16_t plain;
  uint16_t ctrl;  // 0: dropped
};

GreyKey GreyCodes(Key key) {
  switch (key) {
    case Key::kHome: return {0x4700, 0x7700};
    case Key::kUp: return {0x4800, 0};
    case Key::kPageUp: return {0x4900, 0x8400};
    case Key::kLeft: return {0x4B00, 0x7300};
    case Key::kRight: return {0x4D00, 0x7400};
    case Key::kEnd: return {0x4F00, 0x7500};
    case Key::kDown: return {0x5000, 0};
    case Key::kPageDown: return {0x5100, 0x7600};
    case Key::kInsert: return {0x5200, 0};
    case Key::kDelete: return {0x5300, 0};
    default: return {0, 0};
  }
}

}  // namespace

uint8_t ShiftFlags(Modifiers modifiers) {
  return static_cast<uint8_t>((modifiers.shift ? pc::shift::kLeftShift : 0) | (modifiers.ctrl ? pc::shift::kCtrl : 0) |
                              (modifiers.alt ? pc::shift::kAlt : 0));
}

// Relies on kF1 to kF12 standing in sequence in Key. The number is not checked, so callers must
// keep to 1..12.
Key FunctionKey(int number) { return static_cast<Key>(static_cast<int>(Key::kF1) + number - 1); }

std::optional<BiosKey> BiosKeyFor(Key key, Modifiers m) {
  // The BIOS looks at Alt first, then Ctrl, then Shift.
  switch (key) {
    case Key::kEnter:
      if (m.alt) return std::nullopt;
      return Make(m.ctrl ? 0x1C0A : 0x1C0D, m);
    case Key::kTab:
      if (m.alt || m.ctrl) return std::nullopt;
      return Make(m.shift ? 0x0F00 : 0x0F09, m);
    case Key::kBackspace:
      if (m.alt) return std::nullopt;
      return Make(m.ctrl ? 0x0E7F : 0x0E08, m);
    case Key::kEscape:
      if (m.alt) return std::nullopt;
      return Make(0x011B, m);
    // This key, F11 and F12 must end here: GreyCodes does not know them, and without modifiers its
    // default would come out as a key with code 0.
    case Key::kKeypadCentre: return std::nullopt;
    case Key::kF11:
    case Key::kF12: return std::nullopt;
    default: break;
  }
  if (key >= Key::kF1 && key <= Key::kF10) {
    const unsigned n = static_cast<unsigned>(key) - static_cast<unsigned>(Key::kF1);
    // Each modifier has its own run of ten scan codes, F1 first: Ctrl+F3 is 5Eh + 2, so 6000h.
    const unsigned base = m.alt ? 0x68 : m.ctrl ? 0x5E : m.shift ? 0x54 : 0x3B;
    return Make(Code(base + n, 0), m);
  }
  const GreyKey grey = GreyCodes(key);
  if (m.alt) return std::nullopt;
  if (m.ctrl) {
    if (grey.ctrl == 0) return std::nullopt;
    return Make(grey.ctrl, m);
  }
  // Shift alters only the flags of these keys: Shift+Home is still 4700h.
  return Make(grey.plain, m);
}

std::optional<BiosKey> BiosKeyForCharacter(uint8_t ascii, Modifiers m) {
  // Keeps the index inside the table's 128 entries and away from those with scan 0.
  if (ascii < 0x20 || ascii > 0x7E) return std::nullopt;
  const TypedBy p = kUsLayout[ascii];
  // 'A' can only be typed with Shift, so the flags must show it even when the caller did not.
  m.shift = m.shift || p.shifted;
  if (m.alt) {
    const auto code = AltCode(p.scan);
    if (!code) return std::nullopt;
    return Make(*code, m);
  }
  if (m.ctrl) {
    const auto code = ControlCode(p.scan);
    if (!code) return std::nullopt;
    return Make(*code, m);
  }
  const KeyCaps* caps = CapsOf(p.scan);
  // With Shift held the key's shifted character wins, even when the plain one was passed in: '1'
  // with Shift gives 0221h. Space has no KeyCaps and keeps its own character.
  const char character = m.shift && caps != nullptr ? caps->shifted : static_cast<char>(ascii);
  return Make(Code(p.scan, static_cast<uint8_t>(character)), m);
}

// Where two keystrokes share a byte, the named key wins: 08h is Backspace, not Ctrl+H, and 0Dh is
// Enter, not Ctrl+M.
std::optional<BiosKey> BiosKeyForByte(uint8_t byte, bool alt) {
  Modifiers m;
  m.alt = alt;
  switch (byte) {
    case 0x08:
    case 0x7F: return BiosKeyFor(Key::kBackspace, m);
    case 0x09: return BiosKeyFor(Key::kTab, m);
    case 0x0A:
    case 0x0D: return BiosKeyFor(Key::kEnter, m);
    case 0x1B: return BiosKeyFor(Key::kEscape, m);
    default: break;
  }
  if (byte >= 0x20 && byte < 0x7F) return BiosKeyForCharacter(byte, m);
  if (byte >= 0x80) return std::nullopt;
  // The other control codes are Ctrl with the key that makes them.
  m.ctrl = true;
  switch (byte) {
    case 0x00: return BiosKeyForCharacter('2', m);
    case 0x1C: return BiosKeyForCharacter('\\', m);
    case 0x1D: return BiosKeyForCharacter(']', m);
    case 0x1E: return BiosKeyForCharacter('6', m);
    case 0x1F: return BiosKeyForCharacter('-', m);
    // What remains lies in 01h..1Ah: 03h becomes 'c', which ControlCode turns into 2E03h. With
    // `alt` set, Alt is looked at first and the same byte gives 2E00h.
    default: return BiosKeyForCharacter(static_cast<uint8_t>('a' + byte - 1), m);
  }
}

std::optional<BiosKey> BiosKeyForKeypad(char key, Modifiers m) {
  if (m.alt || m.ctrl) return std::nullopt;
  // Indexed by digit, not by position on the pad: '7' has scan 47h and gives 4737h.
  static constexpr std::array<uint8_t, 10> kDigitScans = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
  if (key >= '0' && key <= '9')
    return Make(Code(kDigitScans[static_cast<size_t>(key - '0')], static_cast<unsigned>(key)), m);
  switch (key) {
    case '*': return Make(0x372A, m);
    case '+': return Make(0x4E2B, m);
    case '-': return Make(0x4A2D, m);
    case '.': return Make(0x532E, m);
    case '/': return Make(0x352F, m);
    default: return std::nullopt;
  }
}

BiosKey BiosKeyForForeignCharacter(uint8_t cp437) { return {cp437, 0}; }

}  // namespace pc
