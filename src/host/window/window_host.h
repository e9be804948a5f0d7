#pragma once
// The PC's screen in a desktop window, drawn as a VGA draws it; its keyboard and mouse from the
// window's key and pointer events; its speaker through the audio device; its clock the machine's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/run/real_host.h"
#include "host/vga/cp437_font.h"
#include "host/vga/desktop_keyboard.h"
#include "host/vga/vga_picture.h"
#include "host/window/signal_events.h"
#include "host/window/window_display.h"
#include "pc/seam/host.h"

namespace window {

class WindowHost : public host::RealHost {
 public:
  WindowHost(WindowDisplay& display, const host::Cp437Font& font, bool mouse);

  void Wait(pc::MachinePort& pc, int64_t deadline) override;
  void Present(const pc::Frame& frame) override;

 private:
  // Answers whether the event was input for the PC.
  bool Handle(pc::MachinePort& pc, const SDL_Event& event);
  bool HandleKey(pc::MachinePort& pc, const SDL_KeyboardEvent& key);
  void MoveMouse(pc::MachinePort& pc, int x, int y);
  void Draw();

  WindowDisplay& display_;
  const host::Cp437Font& font_;
  bool mouse_;
  host::DesktopKeyboard keyboard_;
  bool keyboardStarted_ = false;
  uint8_t buttons_ = 0;
  host::VgaPicture picture_;
  SignalEvents signals_;
};

}  // namespace window
