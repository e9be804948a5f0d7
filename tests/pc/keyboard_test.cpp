/*
 * Feeds keys to the machine, directly or as host events at set times, and reads them back through
 * the run-time calls, int 16h and int 21h. Keys are mostly written as names, which ParseKey turns
 * into BIOS codes, and the last test checks that table itself. Where waiting matters, the program
 * runs inside s.Run and the machine's clock, in microseconds, tells how long it waited.
 */
#include <gtest/gtest.h>

#include "rt/console.h"
#include "rt/runtime.h"
#include "support/bios_keys.h"
#include "support/session.h"

namespace {

TEST(Keyboard, ExtendedKeyReadsAsZeroThenItsScanCodeWithItsShiftFlags) {
  support::Session s;
  s.pc.PushKey(*support::ParseKey("Shift+Up"));
  s.pc.PushKey(*support::ParseKey("a"));
  EXPECT_TRUE(rt::KeyPressed());
  EXPECT_EQ(rt::ReadKey(), 0);
  // Reading the first byte already puts the key's own flags into the BIOS shift byte at 0040:0017.
  EXPECT_EQ(rt::MemB(0x40, 0x17), pc::shift::kLeftShift);
  EXPECT_TRUE(rt::KeyPressed());  // the pending second byte
  EXPECT_EQ(rt::ReadKey(), 0x48);
  EXPECT_EQ(rt::ReadKey(), 'a');
  // The plain "a" carries no flags, so reading it clears the Shift of the key before.
  EXPECT_EQ(rt::MemB(0x40, 0x17), 0);
  EXPECT_FALSE(rt::KeyPressed());
}

TEST(Keyboard, LiveShiftFlagsFromTheHostAreNotOverwrittenByAKeyRead) {
  support::Session s;
  s.pc.SetShiftFlags(pc::shift::kRightShift | 0x20);  // right Shift held, Num Lock on
  s.pc.PushKey(*support::ParseKey("Shift+a"));
  s.pc.SetShiftFlags(0x20);  // Shift let go before the program reads the key
  EXPECT_EQ(rt::ReadKey(), 'A');
  // Without flags from the host, the read would have put the key's own Shift here, as in the test
  // above.
  EXPECT_EQ(rt::MemB(0x40, 0x17), 0x20);
}

TEST(Keyboard, Int16hReportsWithoutRemovingAndTheBufferHoldsFifteen) {
  support::Session s;
  for (int i = 0; i < 16; ++i) s.pc.PushKey(*support::ParseKey("x"));
  // The sixteenth key is dropped and the first fifteen stay.
  EXPECT_EQ(s.pc.Keyboard().Size(), 15u);
  rt::Regs r;
  r.ax = 0x0100;
  rt::Intr(0x16, r);
  EXPECT_FALSE(r.zf());
  // Scan code 0x2D in the high byte, 'x' (0x78) in the low one.
  EXPECT_EQ(r.ax, 0x2D78);
  EXPECT_EQ(s.pc.Keyboard().Size(), 15u);
}

TEST(Keyboard, ReadingWaitsForTheKeyInVirtualTime) {
  support::Session s;
  s.host.Key(4000, "Enter");
  uint8_t c = 0;
  s.Run([&] { c = rt::ReadKey(); });
  EXPECT_EQ(c, 13);
  EXPECT_EQ(s.pc.Now(), 4'000'000);
}

TEST(Keyboard, PollingForAKeyIdlesUntilItArrives) {
  support::Session s;
  s.host.Key(90'000, "Esc");
  int polls = 0;
  s.Run([&] {
    while (!rt::KeyPressed()) ++polls;
  });
  EXPECT_EQ(s.pc.Now(), 90'000'000);
  EXPECT_LT(polls, 100);  // the host blocked instead of spinning
}

TEST(Keyboard, CtrlBreakEntryReadsAsCharacter3) {
  support::Session s;
  // With checking on, Ctrl-Break would end the program instead of reaching it as a character.
  rt::SetCheckBreak(false);
  s.pc.PushKey({0x0000, pc::shift::kCtrl});
  EXPECT_EQ(rt::ReadKey(), 3);
}

TEST(Keyboard, DosDirectInputGivesExtendedKeysInTwoReads) {
  support::Session s;
  s.pc.PushKey(*support::ParseKey("F1"));
  auto read = [] {
    rt::Regs r;
    r.ax = 0x0600;
    // DL = 0xFF asks function 6 for input; another value would be written out as a character.
    r.dx = 0x00FF;
    rt::Intr(0x21, r);
    return std::pair<bool, int>(r.zf(), r.al());
  };
  EXPECT_EQ(read(), (std::pair<bool, int>(false, 0)));
  EXPECT_EQ(read(), (std::pair<bool, int>(false, 0x3B)));
  // Only the zero flag tells that no key is waiting, since AL is 0 for the first half of F1 too.
  EXPECT_EQ(read(), (std::pair<bool, int>(true, 0)));
}

TEST(BiosKeys, NamedKeysGiveTheBiosCodes) {
  const struct {
    const char* name;
    uint16_t code;
  } cases[] = {{"a", 0x1E61},        {"A", 0x1E41},         {"Enter", 0x1C0D}, {"Esc", 0x011B},
               {"Tab", 0x0F09},      {"Shift+Tab", 0x0F00}, {"F10", 0x4400},   {"Ctrl+F5", 0x6200},
               {"Up", 0x4800},       {"Ctrl+Left", 0x7300}, {"Alt+x", 0x2D00}, {"Ctrl+c", 0x2E03},
               {"Alt+1", 0x7800},    {"Ctrl+6", 0x071E},    {"Space", 0x3920}, {"Backspace", 0x0E08},
               {"Ctrl+PgUp", 0x8400}};
  for (const auto& c : cases) {
    const auto key = support::ParseKey(c.name);
    ASSERT_TRUE(key) << c.name;
    EXPECT_EQ(key->code, c.code) << c.name;
  }
  // Combinations that must give no key at all, rather than some invented code.
  for (const char* dropped : {"F11", "Ctrl+Up", "Alt+Enter", "Ctrl+Tab", "Alt+Left"})
    EXPECT_FALSE(support::ParseKey(dropped)) << dropped;
}

}  // namespace
