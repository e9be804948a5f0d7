#pragma once
// The PC's screen in a desktop window, drawn as a VGA draws it; its keyboard and mouse from the
// window's key and pointer events; its speaker through the audio device; its clock the machine's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/cp437_font.h"
#include "host/common/desktop_keyboard.h"
#include "host/common/real_host.h"
#include "host/common/vga_picture.h"
#include "host/window/signal_events.h"
#include "host/window/window_display.h"
#include "pc/host.h"

namespace window {

class WindowHost : public host::RealHost {
 public:
  WindowHost(WindowDisplay& display, const host::Cp437Font& font, bool mouse);

  void Wait(pc::Pc& pc, int64_t deadline) override;
  void Present(const pc::Frame& frame) override;

 private:
  // Answers whether the event was input for the PC.
  bool Handle(pc::Pc& pc, const SDL_Event& event);
  bool HandleKey(pc::Pc& pc, const SDL_KeyboardEvent& key);
  void MoveMouse(pc::Pc& pc, int x, int y);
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
