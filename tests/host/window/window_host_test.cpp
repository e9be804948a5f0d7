/*
 * Drives the windowed host by pushing synthetic SDL events and checks what the emulated PC sees,
 * and compares captured window pixels with the software raster of the same frame. The fixture
 * stacks display, host and machine, each built on the one before. Input tests queue events, let
 * the host's wait deliver them to the machine, then read BIOS memory, the key buffer or the mouse
 * interrupt. Ending the run shows up as a HostEnd exception thrown out of that wait.
 */
#include "host/window/window_host.h"

#include <gtest/gtest.h>

#include <csignal>
#include <memory>

#include "host/run/host_end.h"
#include "host/run/signals.h"
#include "host/vga/frame_raster.h"
#include "pc/pc.h"
#include "support/bios_keys.h"
#include "support/vga_frame.h"
#include "vga_font.h"

namespace {

// The window host on SDL's dummy video driver: real windows, renderer and events, no desktop.
class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The driver hint has to be set before the video subsystem starts, because SDL picks its
    // driver during initialization.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    std::string error;
    // 720 by 400 is 80 columns of 9 pixels by 25 rows of 16, the cell size behind the pointer
    // arithmetic below.
    display = window::WindowDisplay::Open(720, 400, 1, error);
    ASSERT_TRUE(display) << error;
    host = std::make_unique<window::WindowHost>(*display, screenshot::kVgaFont, true);
    pc::MachineConfig config;
    machine = std::make_unique<pc::Pc>(config, *host);
    // Opening a window queues events of its own; they are pumped in and dropped so that a test
    // sees just what it pushes.
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void TearDown() override {
    // Torn down in reverse of construction, since the machine was given the host and the host the
    // display; SDL goes last.
    machine.reset();
    host.reset();
    display.reset();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void Key(SDL_Scancode scancode, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.type = e.type;
    // Only the scancode identifies the key; the keycode and modifier fields stay zero, so the
    // shift state has to come from the modifier keys' own events.
    e.key.keysym.scancode = scancode;
    SDL_PushEvent(&e);
  }
  void Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
  }
  void Button(int x, int y, uint8_t button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.x = x;
    e.button.y = y;
    e.button.button = button;
    SDL_PushEvent(&e);
  }
  // Events already queued are taken at once; the deadline only bounds a wait for none.
  void TakeEvents() { host->Wait(*machine, host->Now() + 50'000); }

  // Calls the mouse driver through interrupt 33h with the function number in AX and returns the
  // registers as the call left them.
  rt::Regs Mouse(uint16_t function) {
    rt::Regs r;
    r.ax = function;
    machine->Intr(0x33, r);
    return r;
  }

  std::unique_ptr<window::WindowDisplay> display;
  std::unique_ptr<window::WindowHost> host;
  std::unique_ptr<pc::Pc> machine;
};

TEST_F(WindowHostTest, TheWindowShowsExactlyTheVgaPictureOfEachFrame) {
  pc::Frame frame = support::VgaFrame();
  support::Put(frame, 0, 0, "Numora \xC9\xCD\xBB", 0x1E);
  support::Put(frame, 79, 24, "\xDB", 0x4F);
  host->Present(frame);
  host::Image shown = display->Capture();
  host::Image expected = host::RasterFrame(frame, screenshot::kVgaFont);
  ASSERT_EQ(shown.width, 720);
  ASSERT_EQ(shown.height, 400);
  EXPECT_TRUE(shown.rgb == expected.rgb);

  frame.dac[0x01 * 3 + 2] = 20;  // a fade step: the DAC's colour itself, not a nearby one
  host->Present(frame);
  shown = display->Capture();
  // Pixel (4, 15) lies in the bottom line of the first cell, where the 'N' leaves the background
  // of attribute 0x1E showing: colour 1, whose blue component was just changed.
  EXPECT_EQ(shown.At(4, 15), (host::Rgb{0, 0, host::ScaleDacValue(20)}));
  EXPECT_TRUE(shown.rgb == host::RasterFrame(frame, screenshot::kVgaFont).rgb);
}

TEST_F(WindowHostTest, KeysGoIntoTheBiosBufferAndTheShiftFlagsFollowTheModifiers) {
  Key(SDL_SCANCODE_RSHIFT, true);
  Key(SDL_SCANCODE_A, true);
  TakeEvents();
  // The low four bits are right shift, left shift, Ctrl and Alt; the mask leaves out the lock and
  // insert bits above them.
  EXPECT_EQ(machine->Mem().Byte(0x40, 0x17) & 0x0F, pc::shift::kRightShift);
  Key(SDL_SCANCODE_A, false);
  Key(SDL_SCANCODE_RSHIFT, false);
  Key(SDL_SCANCODE_LCTRL, true);
  Key(SDL_SCANCODE_F5, true);
  TakeEvents();
  EXPECT_EQ(machine->Mem().Byte(0x40, 0x17) & 0x0F, pc::shift::kCtrl);
  // Four presses and two releases leave two entries: modifiers and releases store nothing.
  // Asserted, so that the pops below have something to take.
  ASSERT_EQ(machine->Keyboard().Size(), 2u);
  EXPECT_EQ(machine->Keyboard().Pop().code, 0x1E41);  // 'A'
  EXPECT_EQ(machine->Keyboard().Pop().code, 0x6200);  // Ctrl+F5
}

TEST_F(WindowHostTest, ThePointerIsTheDriversCellAndTheButtonsItsCounters) {
  host->Present(support::VgaFrame());
  Mouse(0x0000);
  Mouse(0x0002);  // hidden: the pointer does not change the cells read back
  // Pixel (94, 95) is in column 10, row 5, on the last line of that row. The driver counts 8 units
  // per cell both ways, giving 80 and 40.
  Motion(9 * 10 + 4, 16 * 5 + 15);
  TakeEvents();
  rt::Regs at = Mouse(0x0003);
  EXPECT_EQ(at.cx, 80);
  EXPECT_EQ(at.dx, 40);
  // The window's last pixel, (719, 399), falls in cell (79, 24), reported as 632 and 192. No
  // motion event comes first, so the button event's own position must move the pointer.
  Button(9 * 79 + 8, 16 * 24 + 15, SDL_BUTTON_RIGHT, true);
  TakeEvents();
  at = Mouse(0x0003);
  EXPECT_EQ(at.bx, 2);
  EXPECT_EQ(at.cx, 632);
  EXPECT_EQ(at.dx, 192);
  Button(9 * 79 + 8, 16 * 24 + 15, SDL_BUTTON_RIGHT, false);
  TakeEvents();
  EXPECT_EQ(Mouse(0x0003).bx, 0);
}

TEST_F(WindowHostTest, ClosingTheWindowEndsTheRun) {
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  try {
    TakeEvents();
    FAIL() << "the wait went on";
  } catch (const host::HostEnd& end) {
    EXPECT_EQ(end.signal, 0);
    EXPECT_EQ(end.status, 0);  // a power-off
  }
}

// A signal the host was told of wakes the wait at once and ends the run of it.
TEST_F(WindowHostTest, ASignalEndsTheWaitAtOnce) {
  const int forwarded[] = {SIGUSR1};
  host::Signals::Install(forwarded, nullptr);
  // The forwarding thread belongs to the host: a fresh host finds the pipe installed.
  host = std::make_unique<window::WindowHost>(*display, screenshot::kVgaFont, true);
  machine = std::make_unique<pc::Pc>(pc::MachineConfig{}, *host);
  // Raised before the wait begins, so the signal must be remembered until then; with no deadline
  // on the wait, nothing else here would end it.
  std::raise(SIGUSR1);
  try {
    host->Wait(*machine, pc::kForever);
    FAIL() << "the wait went on";
  } catch (const host::HostEnd& end) {
    EXPECT_EQ(end.signal, SIGUSR1);
    // The shell's convention for a process ended by a signal: 128 plus its number.
    EXPECT_EQ(end.status, 128 + SIGUSR1);
  }
  // Signal handling is shared by the whole process, so it is undone before other tests run.
  host::Signals::Uninstall();
}

}  // namespace
