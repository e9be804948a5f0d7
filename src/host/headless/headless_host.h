#pragma once
// A host with a virtual clock that jumps to each deadline, scripted input at virtual times,
// and a record of frames, speaker events and standard output. Every test runs on it.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "pc/pc.h"
#include "pc/seam/host.h"

namespace headless {

// Thrown out of a wait when the script has run out and the program would wait on for good.
struct Stalled {
  int64_t at = 0;
};

struct SpeakerEvent {
  int64_t at;
  double hertz;  // 0: off
  bool operator==(const SpeakerEvent&) const = default;
};

struct RecordedFrame {
  int64_t at;
  pc::Frame frame;
};

class HeadlessHost : public pc::Host {
 public:
  // Script, in virtual milliseconds from power-on. Events at the same time keep their order.
  void Key(int64_t atMs, pc::BiosKey key);
  void MouseMove(int64_t atMs, int column, int row);  // to a text cell, 1-based
  void MouseButtons(int64_t atMs, uint8_t mask);      // pc::mouse_button bits
  void Click(int64_t atMs, int column, int row, int holdMs = 30);
  void Call(int64_t atMs, std::function<void(pc::Pc&)> action);

  // After the script is spent, the run stops once this much virtual time has passed
  // without the program ending (or at once when it waits with no deadline).
  void SetSettleTime(int64_t ms) { settle_ = ms * 1000; }

  int64_t Now() override { return now_; }
  void Wait(pc::MachinePort& port, int64_t deadline) override;
  void Present(const pc::Frame& frame) override;
  void Speaker(int64_t at, double hertz) override;
  void StandardOutput(std::string_view text) override { stdout_.append(text); }

  const std::vector<RecordedFrame>& Frames() const { return frames_; }
  const std::vector<SpeakerEvent>& SpeakerEvents() const { return speaker_; }
  const std::string& Output() const { return stdout_; }
  bool ScriptSpent() const { return script_.empty(); }
  void KeepFrames(bool on) { keepFrames_ = on; }

 private:
  struct Event {
    std::function<void(pc::Pc&)> apply;
  };
  void Add(int64_t atMs, std::function<void(pc::Pc&)> apply);
  void DeliverDue(pc::Pc& pc);

  int64_t now_ = 0;
  int64_t settle_ = 5'000'000;
  int64_t lastEventAt_ = 0;
  std::multimap<int64_t, Event> script_;
  std::vector<RecordedFrame> frames_;
  std::vector<SpeakerEvent> speaker_;
  std::string stdout_;
  bool keepFrames_ = true;
};

}  // namespace headless
