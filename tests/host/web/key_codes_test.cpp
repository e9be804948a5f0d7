/*
 * Runs a table of browser key code strings through PositionOfCode and compares the key position
 * each one gives, kNone included.
 */
#include "host/web/key_codes.h"

#include <gtest/gtest.h>

#include <string_view>

namespace {

using host::KeyPosition;

TEST(KeyCodes, EachBrowserCodeIsTheKeyInItsPlace) {
  // The letters, digits and function keys are sampled at the ends of their runs, with 0 checked
  // apart from 1 and 9. Near misses guard the parsing: "Keya" has the wrong case, "KeyAB" a letter
  // too many, "Digit" no digit, and F0 and F13 lie just outside F1 to F12.
  const struct {
    std::string_view code;
    KeyPosition position;
  } cases[] = {
      {"KeyA", KeyPosition::kA},
      {"KeyZ", KeyPosition::kZ},
      {"Digit1", KeyPosition::k1},
      {"Digit9", KeyPosition::k9},
      {"Digit0", KeyPosition::k0},
      {"Numpad1", KeyPosition::kKeypad1},
      {"Numpad9", KeyPosition::kKeypad9},
      {"Numpad0", KeyPosition::kKeypad0},
      {"F1", KeyPosition::kF1},
      {"F9", KeyPosition::kF9},
      {"F10", KeyPosition::kF10},
      {"F12", KeyPosition::kF12},
      {"Enter", KeyPosition::kEnter},
      {"NumpadEnter", KeyPosition::kKeypadEnter},
      {"ArrowUp", KeyPosition::kUp},
      {"ArrowLeft", KeyPosition::kLeft},
      {"Backquote", KeyPosition::kGrave},
      {"IntlHash", KeyPosition::kNonUsHash},
      {"Quote", KeyPosition::kApostrophe},
      {"NumpadDecimal", KeyPosition::kKeypadPeriod},
      {"ShiftRight", KeyPosition::kRightShift},
      {"AltRight", KeyPosition::kRightAlt},
      {"Pause", KeyPosition::kPause},
      {"ScrollLock", KeyPosition::kScrollLock},
      // Codes the PC's keyboard has no key for, and what is no code at all.
      {"F13", KeyPosition::kNone},
      {"F0", KeyPosition::kNone},
      {"Keya", KeyPosition::kNone},
      {"KeyAB", KeyPosition::kNone},
      {"Digit", KeyPosition::kNone},
      {"IntlBackslash", KeyPosition::kNone},
      {"MediaPlayPause", KeyPosition::kNone},
      {"Unidentified", KeyPosition::kNone},
      {"", KeyPosition::kNone},
  };
  // The code is printed on failure, since the comparison itself shows only positions.
  for (const auto& c : cases) EXPECT_EQ(web::PositionOfCode(c.code), c.position) << c.code;
}

}  // namespace
