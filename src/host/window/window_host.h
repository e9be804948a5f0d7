#pragma once
// The PC's screen in a desktop window, drawn as a VGA draws it; its keyboard and mouse from the
// window's key and pointer events; its speaker through the audio device; its clock the machine's.
#include <chrono>
#include <csignal>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/sound/speaker_output.h"
#include "host/window/blink_timing.h"
#include "host/window/cp437_font.h"
#include "host/window/desktop_keyboard.h"
#include "host/window/window_display.h"
#include "pc/host.h"

namespace window {

// Thrown out of a wait when the run ends from outside: the window closed (a power-off), or a
// signal that ends the process.
struct WindowEnd {
  int signal = 0;  // 0: the window was closed
};

class WindowHost : public pc::Host {
 public:
  WindowHost(WindowDisplay& display, const Cp437Font& font, bool mouse);

  void AddSpeaker(sound::SpeakerOutput* output) { speakers_.push_back(output); }

  int64_t Now() override;
  void Wait(pc::Pc& pc, int64_t deadline) override;
  void Present(const pc::Frame& frame) override;
  void Speaker(int64_t at, double hertz) override;
  void StandardOutput(std::string_view text) override { output_.append(text); }

  const std::string& Output() const { return output_; }

  // Signals that end the run: caught so that the wait returns and the run ends in order.
  static void CatchEndingSignals();
  [[noreturn]] static void DieOf(int signal);

 private:
  // Answers whether the event was input for the PC.
  bool Handle(pc::Pc& pc, const SDL_Event& event);
  bool HandleKey(pc::Pc& pc, const SDL_KeyboardEvent& key);
  void MoveMouse(pc::Pc& pc, int x, int y);
  void Draw();

  WindowDisplay& display_;
  const Cp437Font& font_;
  bool mouse_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  DesktopKeyboard keyboard_;
  bool keyboardStarted_ = false;
  uint8_t buttons_ = 0;
  std::optional<pc::Frame> frame_;
  Blinking blinking_;
  BlinkPhase shownPhase_;
  std::vector<sound::SpeakerOutput*> speakers_;
  std::string output_;
};

}  // namespace window
