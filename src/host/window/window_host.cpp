#include "host/window/window_host.h"

#include <time.h>

#include <algorithm>

#include "host/run/host_end.h"
#include "host/window/scancode_position.h"
#include "pc/seam/machine_port.h"

namespace window {
namespace {

// Waits are cut into pieces no longer than this, so that the wait's arithmetic stays small.
constexpr int64_t kLongestWaitUs = 60'000'000;

// A closed window is a power-off: the run ends with status 0 and leaves nothing behind.
constexpr host::HostEnd kPowerOff{0, 0};

uint8_t ButtonBit(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT: return pc::mouse_button::kLeft;
    case SDL_BUTTON_RIGHT: return pc::mouse_button::kRight;
    case SDL_BUTTON_MIDDLE: return pc::mouse_button::kMiddle;
    default: return 0;
  }
}

void SetLocksFromDesktop(host::DesktopKeyboard& keyboard) {
  const SDL_Keymod mod = SDL_GetModState();
  keyboard.SetLocks((mod & KMOD_CAPS) != 0, (mod & KMOD_NUM) != 0, (mod & KMOD_SCROLL) != 0);
}

}  // namespace

WindowHost::WindowHost(WindowDisplay& display, const host::Cp437Font& font, bool mouse)
    : display_(display), font_(font), mouse_(mouse) {
  // The PC draws its own pointer in the text; the desktop's arrow over it would be a second one.
  if (mouse_) SDL_ShowCursor(SDL_DISABLE);
  // Keys are taken by position; an input method composing text must not take them first.
  SDL_StopTextInput();
}

void WindowHost::Wait(pc::MachinePort& pc, int64_t deadline) {
  if (!keyboardStarted_) {
    keyboardStarted_ = true;
    SetLocksFromDesktop(keyboard_);
    pc.SetShiftFlags(keyboard_.ShiftFlags());
  }
  for (;;) {
    const int64_t now = Now();
    if (picture_.BlinkChanged(now)) Draw();
    if (now >= deadline) return;
    int64_t wake = picture_.NextChange(now, std::min(deadline, now + kLongestWaitUs));
    wake = std::min(wake, KeepSoundUp(now));
    // SDL waits in whole milliseconds; the last part of one is slept to the microsecond.
    if (wake - now < 1000) {
      const timespec rest{0, static_cast<long>((wake - now) * 1000)};
      ::nanosleep(&rest, nullptr);
      continue;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>((wake - now) / 1000)) == 0) continue;
    bool input = Handle(pc, event);
    while (SDL_PollEvent(&event) != 0) input = Handle(pc, event) || input;
    if (input) return;
  }
}

bool WindowHost::Handle(pc::MachinePort& pc, const SDL_Event& event) {
  if (const int signal = signals_.SignalOf(event)) throw host::HostEnd::OfSignal(signal);
  switch (event.type) {
    case SDL_QUIT: throw kPowerOff;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return HandleKey(pc, event.key);
    case SDL_MOUSEMOTION:
      if (!mouse_) return false;
      MoveMouse(pc, event.motion.x, event.motion.y);
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (!mouse_) return false;
      MoveMouse(pc, event.button.x, event.button.y);
      const uint8_t bit = ButtonBit(event.button.button);
      buttons_ = event.type == SDL_MOUSEBUTTONDOWN ? static_cast<uint8_t>(buttons_ | bit)
                                                   : static_cast<uint8_t>(buttons_ & ~bit);
      pc.MouseButtons(buttons_);
      return true;
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: throw kPowerOff;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetLocksFromDesktop(keyboard_);
          pc.SetShiftFlags(keyboard_.ShiftFlags());
          return true;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Keys and buttons let go elsewhere never reach us: count them as let go now.
          keyboard_.ReleaseAll();
          pc.SetShiftFlags(keyboard_.ShiftFlags());
          if (buttons_ != 0) pc.MouseButtons(buttons_ = 0);
          return true;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: display_.Redraw(); return false;
        default: return false;
      }
    default: return false;
  }
}

bool WindowHost::HandleKey(pc::MachinePort& pc, const SDL_KeyboardEvent& key) {
  const std::optional<pc::BiosKey> bios =
      key.type == SDL_KEYDOWN ? keyboard_.Press(PositionOfScancode(key.keysym.scancode), key.repeat != 0)
                              : keyboard_.Release(PositionOfScancode(key.keysym.scancode));
  pc.SetShiftFlags(keyboard_.ShiftFlags());
  if (bios) pc.PushKey(*bios);
  return true;
}

void WindowHost::MoveMouse(pc::MachinePort& pc, int x, int y) {
  if (!picture_.Has()) return;
  display_.ToDrawable(x, y);
  const pc::Frame& frame = picture_.Frame();
  const host::DriverPoint at = host::DriverPointAt(display_.CurrentPlacement(), frame.columns, frame.rows, x, y);
  pc.MouseMoveTo(at.x, at.y);
}

void WindowHost::Present(const pc::Frame& frame) {
  if (picture_.Take(frame)) Draw();
}

void WindowHost::Draw() { display_.Show(picture_.Draw(font_, Now())); }

}  // namespace window
