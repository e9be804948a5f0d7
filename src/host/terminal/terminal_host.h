#pragma once
// The host people use: the PC's screen in a terminal, its keyboard and mouse from the
// terminal's input, its speaker through the audio device, its clock the machine's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/run/real_host.h"
#include "host/terminal/input_decoder.h"
#include "host/terminal/renderer.h"
#include "host/terminal/terminal_mode.h"
#include "host/text/terminal_colours.h"

namespace term {

class TerminalHost : public host::RealHost {
 public:
  TerminalHost(int inputFd, int outputFd, host::ColourDepth depth, TerminalMode& mode, bool mouse,
               const Drawing& drawing = {});
  ~TerminalHost() override;
  TerminalHost(const TerminalHost&) = delete;
  TerminalHost& operator=(const TerminalHost&) = delete;

  void Wait(pc::MachinePort& pc, int64_t deadline) override;
  void Present(const pc::Frame& frame) override;
  const std::optional<pc::Frame>& LastFrame() const { return lastFrame_; }
  // Input that came before the host was there (while the terminal was asked about UTF-8): it
  // reaches the program at the first wait.
  void AlreadyTyped(std::string bytes) { typed_ += bytes; }

 private:
  void HandleSignal(int signal);
  void TryResume();
  bool InForeground() const;
  void ReadInput(pc::MachinePort& pc);
  void Deliver(pc::MachinePort& pc, const std::vector<InputEvent>& events);
  void Repaint();
  void WriteOut(const std::string& bytes);
  TerminalSize QuerySize() const;
  int64_t NowMs() { return Now() / 1000; }

  // How often a job in the background looks whether it is in the foreground again.
  static constexpr int64_t kBackgroundLookUs = 100'000;

  int in_, out_;
  int reader_ = -1;  // a non-blocking description of the input's terminal; -1: in_, read as far as it has
  host::ColourDepth depth_;
  Drawing drawing_;
  std::string typed_;
  TerminalMode& mode_;
  bool mouse_;
  InputDecoder decoder_;
  TerminalSize size_;
  std::optional<PresentedScreen> presented_;
  std::optional<pc::Frame> lastFrame_;
  uint8_t buttons_ = 0;
  bool suspended_ = false;  // the terminal given back (stopped, or in the background) and not yet taken again
};

}  // namespace term
