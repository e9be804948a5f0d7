/*
 * Calls the video BIOS on machines set up with different adapters and start modes, and compares
 * the returned registers, the DAC, the frame and video memory with what a program would expect.
 * The configuration must be filled in before the session is built from it. An answer comes back in
 * the same rt::Regs that carried the request, so the set is cleared before an unrelated call.
 */
#include <gtest/gtest.h>

#include <array>

#include "rt/runtime.h"
#include "support/session.h"

namespace {

TEST(VideoBios, DacBlocksOfTheFirst64RegistersLeaveTheRestAlone) {
  support::Session s;
  const auto before = s.pc.Video().Dac();
  // The DAC is a flat array of red, green and blue, so register n starts at n * 3.
  EXPECT_EQ(before[6 * 3 + 0], 0x2A);
  EXPECT_EQ(before[6 * 3 + 1], 0x2A);
  EXPECT_EQ(before[6 * 3 + 2], 0x00);
  EXPECT_EQ(before[20 * 3 + 1], 0x15);  // brown
  EXPECT_EQ(before[63 * 3], 0x3F);
  uint8_t* block = rt::MemPtr(0x5000, 0);
  rt::Regs r;
  r.ax = 0x1017;
  r.bx = 0;
  r.cx = 64;
  r.es = 0x5000;
  r.dx = 0;
  rt::Intr(0x10, r);
  EXPECT_EQ(block[6 * 3], 0x2A);
  // 64 registers of three bytes make 192; i % 64 keeps each value within the six bits a DAC colour
  // has.
  for (int i = 0; i < 192; ++i) block[i] = static_cast<uint8_t>(i % 64);
  // Only AX changes: BX, CX, ES and DX still describe the same block as in the read.
  r.ax = 0x1012;
  rt::Intr(0x10, r);
  const auto after = s.pc.Video().Dac();
  for (int i = 0; i < 192; ++i) EXPECT_EQ(after[static_cast<size_t>(i)], i % 64);
  for (size_t i = 192; i < after.size(); ++i) EXPECT_EQ(after[i], before[i]);
}

TEST(VideoBios, AdaptersWithoutADacIgnoreTheBlockCalls) {
  pc::MachineConfig c;
  c.adapter = pc::Adapter::EgaColour;
  support::Session s(c);
  const auto before = s.pc.Video().Dac();
  std::fill_n(rt::MemPtr(0x5000, 0), 192, 0);
  rt::Regs r;
  r.ax = 0x1012;
  r.cx = 64;
  r.es = 0x5000;
  rt::Intr(0x10, r);
  EXPECT_EQ(s.pc.Video().Dac(), before);
}

// The equipment word's video bits and the font height of every adapter; a service that went
// unanswered would leave CX and DL as they were.
TEST(VideoBios, EachAdapterReportsItsEquipmentBitsAndItsCharacterHeight) {
  const struct {
    pc::Adapter adapter;
    uint16_t videoBits;  // bits 5-4 of int 11h
    uint16_t height;
  } cases[] = {
      {pc::Adapter::VgaColour, 0x00, 16}, {pc::Adapter::VgaMono, 0x00, 16},    {pc::Adapter::EgaColour, 0x00, 14},
      {pc::Adapter::EgaMono, 0x00, 14},   {pc::Adapter::McgaColour, 0x20, 16}, {pc::Adapter::McgaMono, 0x20, 16},
      {pc::Adapter::Cga, 0x20, 8},        {pc::Adapter::Mda, 0x30, 14},
  };
  for (const auto& c : cases) {
    pc::MachineConfig config;
    config.adapter = c.adapter;
    support::Session s(config);
    rt::Regs e;
    rt::Intr(0x11, e);
    EXPECT_EQ(e.ax & 0x30, c.videoBits) << static_cast<int>(c.adapter);
    // 0xFFCF masks out the video bits checked above, so what is left must be equal for all
    // adapters.
    EXPECT_EQ(e.ax & 0xFFCF, 0x0041) << "one diskette drive of two, whatever the display";
    rt::Regs r;
    r.ax = 0x1130;
    // Neither CX nor DL is expected to be all ones, so an answer cannot be mistaken for these
    // values.
    r.cx = 0xFFFF;
    r.dx = 0xFFFF;
    rt::Intr(0x10, r);
    EXPECT_EQ(r.cx, c.height) << static_cast<int>(c.adapter);
    // DL is the number of the last row, 25 - 1.
    EXPECT_EQ(r.dl(), 24) << static_cast<int>(c.adapter);
  }
}

TEST(VideoBios, CursorShapeAndPositionComeBackAsSet) {
  support::Session s;
  rt::Regs r;
  r.ax = 0x0300;
  rt::Intr(0x10, r);
  EXPECT_EQ(r.cx, 0x0607);                       // what a VGA BIOS reports: the CGA lines it emulates
  EXPECT_EQ(s.pc.MakeFrame().cursor.start, 13);  // and shows two lines above the bottom of 16
  EXPECT_EQ(s.pc.MakeFrame().cursor.end, 14);
  r = {};
  r.ax = 0x0100;
  // Bit 5 of CH, 0x20, turns the cursor off.
  r.cx = 0x2000;
  rt::Intr(0x10, r);
  EXPECT_TRUE(s.pc.MakeFrame().cursor.hidden);
  r = {};
  r.ax = 0x0200;
  // DH is row 3 and DL column 5, both counted from 0.
  r.dx = 0x0305;
  rt::Intr(0x10, r);
  r = {};
  r.ax = 0x0300;
  rt::Intr(0x10, r);
  // The shape comes back with its hiding bit, untouched by the move in between.
  EXPECT_EQ(r.cx, 0x2000);
  EXPECT_EQ(r.dx, 0x0305);
}

TEST(VideoBios, AGraphicsModeAtStartBecomesColourText) {
  pc::MachineConfig c;
  c.startMode = 0x12;
  support::Session s(c);
  EXPECT_EQ(s.pc.Video().Mode(), 0x12);
  // Setting up the machine leaves mode 12h alone; it is the console's start that changes to mode
  // 3.
  s.pc.GetConsole().Start();
  EXPECT_EQ(s.pc.Video().Mode(), 3);
}

// Plain DOS answers the presence test by leaving AL alone, which reads as a multitasker; its
// buffer query then hands back the display's own.
TEST(VideoBios, WithoutAMultitaskerThePresenceTestLeavesALAndTheBufferAlone) {
  support::Session s;
  rt::Regs r;
  r.ax = 0x2B01;
  r.cx = 0x4445;
  r.dx = 0x5351;
  rt::Intr(0x2F, r);
  EXPECT_EQ(r.ax, 0x2B01);
  r = {};
  r.ax = 0xFE00;
  r.es = 0xB800;
  r.di = 0;
  rt::Intr(0x10, r);
  EXPECT_EQ(r.es, 0xB800);
  EXPECT_EQ(r.di, 0);
}

TEST(VideoBios, AMultitaskerHandsOutItsShadowBufferMappedOntoTheDisplay) {
  pc::MachineConfig c;
  c.multitasker = true;
  support::Session s(c);
  rt::Regs r;
  r.ax = 0x2B01;
  r.cx = 0x4445;
  r.dx = 0x5351;
  rt::Intr(0x2F, r);
  EXPECT_NE(r.al(), 0xFF);
  r = {};
  r.ax = 0xFE00;
  r.es = 0xB800;
  rt::Intr(0x10, r);
  EXPECT_EQ(r.es, 0x9000);
  *rt::MemPtr(r.es, 2) = 'Q';
  // The byte was written through segment 0x9000, so both segments must show the same memory.
  EXPECT_EQ(*rt::MemPtr(0xB800, 2), 'Q');
}

}  // namespace
