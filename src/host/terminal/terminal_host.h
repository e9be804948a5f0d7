#pragma once
// The host people use: the PC's screen in a terminal, its keyboard and mouse from the
// terminal's input, its speaker through the audio device, its clock the machine's.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/terminal/colours.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/renderer.h"
#include "host/sound/speaker_output.h"
#include "host/terminal/terminal_mode.h"
#include "pc/host.h"

namespace term {

// Thrown out of a wait when the run must end from outside: a signal, or the terminal gone.
struct HostEnd {
  int signal = 0;          // the signal that ended it, or 0
  bool terminalClosed = false;
};

class TerminalHost : public pc::Host {
 public:
  TerminalHost(int inputFd, int outputFd, ColourDepth depth, TerminalMode& mode, bool mouse);

  void AddSpeaker(sound::SpeakerOutput* output) { speakers_.push_back(output); }

  int64_t Now() override;
  void Wait(pc::Pc& pc, int64_t deadline) override;
  void Present(const pc::Frame& frame) override;
  void Speaker(int64_t at, double hertz) override;
  void StandardOutput(std::string_view text) override { output_.append(text); }

  const std::string& Output() const { return output_; }
  const std::optional<pc::Frame>& LastFrame() const { return lastFrame_; }

 private:
  void HandleSignal(int signal);
  void TryResume();
  void ReadInput(pc::Pc& pc);
  void Deliver(pc::Pc& pc, const std::vector<InputEvent>& events);
  void Repaint();
  void WriteOut(const std::string& bytes);
  TerminalSize QuerySize() const;
  int64_t NowMs() { return Now() / 1000; }

  int in_, out_;
  ColourDepth depth_;
  TerminalMode& mode_;
  bool mouse_;
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  InputDecoder decoder_;
  TerminalSize size_;
  std::optional<PresentedScreen> presented_;
  std::optional<pc::Frame> lastFrame_;
  uint8_t buttons_ = 0;
  bool suspended_ = false;  // stopped by SIGTSTP and not yet back in the foreground
  std::vector<sound::SpeakerOutput*> speakers_;
  std::string output_;
};

}  // namespace term
