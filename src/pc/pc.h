#pragma once
// The stand-in PC: memory, the interrupt services, the devices behind them, and the
// idle detection that lets the host block while the program polls without news.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "pc/clock_backoff.h"
#include "pc/config.h"
#include "pc/frame.h"
#include "pc/host.h"
#include "pc/idle_detector.h"
#include "pc/keyboard_buffer.h"
#include "pc/machine_port.h"
#include "pc/memory.h"
#include "pc/mouse_driver.h"
#include "pc/pending_mouse.h"
#include "pc/video_bios.h"
#include "pc/zeroed_bytes.h"
#include "rt/console.h"
#include "rt/heap.h"
#include "rt/regs.h"

namespace pc {

using rt::Regs;

// Thrown to end the program with an exit code; the host's runner catches it.
struct ProgramEnd {
  int code = 0;
  bool fatal = false;  // a fatal error: its line is the last of the standard output
};

class Pc final : public MachinePort {
 public:
  Pc(const MachineConfig& config, Host& host);
  Pc(const Pc&) = delete;
  Pc& operator=(const Pc&) = delete;

  const MachineConfig& Config() const { return config_; }
  Host& GetHost() { return host_; }
  Memory& Mem() { return memory_; }
  VideoBios& Video() { return video_; }
  rt::Heap& GetHeap() { return heap_; }
  rt::Console& GetConsole() { return console_; }
  // True once for each Ctrl+Break the keyboard took since the last call.
  bool TakeBreak() { return std::exchange(breakPressed_, false); }
  KeyboardBuffer& Keyboard() { return keyboard_; }
  MouseDriver* Mouse() { return mouse_.get(); }

  void Intr(uint8_t number, Regs& r);

  // Reads of the BIOS data area by the program: time-driven fields are brought up to date first.
  uint8_t PeekByte(uint16_t segment, uint16_t offset);
  uint16_t PeekWord(uint16_t segment, uint16_t offset);
  uint32_t PeekDword(uint16_t segment, uint16_t offset);

  // Time.
  int64_t Now() { return host_.Now(); }
  // Waits on an absolute timeline, so that back-to-back delays do not drift.
  void Delay(uint32_t milliseconds);
  // Hands the display to the host and blocks until the deadline or input. `screenHash`, when
  // known, is ScreenHash() as it stands.
  void WaitUntil(int64_t deadline, std::optional<uint64_t> screenHash = std::nullopt);
  uint32_t TickCount();  // ticks since midnight, as the BIOS keeps them

  // Speaker: the timer's channel 2 fed with 1193182 div hertz.
  void Sound(uint32_t hertz);
  void NoSound();

  // Host side: input arriving from the outside world.
  bool PushKey(BiosKey key) override;
  void MouseMoveTo(int x, int y) override;
  void MouseButtons(uint8_t mask) override;
  void SetShiftFlags(uint8_t flags) override;
  int TextColumns() const override;
  int TextRows() const override;
  bool MousePointerDrawn() const override;
  void NoteInput() {
    idle_.Reset();
    clockBackoff_.Activity();
  }

  Frame MakeFrame() const;
  void Present();

  // The program's end: everything that writes standard output goes through here too.
  void StandardOutput(std::string_view text) { host_.StandardOutput(text); }
  [[noreturn]] void Terminate(int code, bool fatal = false);

 private:
  MouseDriver::Place MousePlace() const;
  // The program polls for input and has yet to see the driver's last button change.
  bool ButtonChangeUnseen() const;
  bool MouseChangeMustWait() const;
  void ApplyMouseChange(const PendingMouse::Change& change);
  // Hands the driver the next pending mouse change if the program may see it now.
  bool HandOnPendingMouse();
  void UpdateTimeFields();
  // Now, on the delays' timeline while it holds: where the last delay ended, however late the
  // host woke from it, so that what follows a delay is stamped where the program meant it.
  int64_t MeantTime();
  // A speaker change is a point on that timeline too: the delay that gives a note its length runs
  // from the change, however long the host took to sound it.
  int64_t SpeakerChangeTime();
  // Idle detection: `news` false means the poll found nothing new.
  void NotePoll(bool news, PollKind kind);
  uint64_t ScreenHash() const;
  uint64_t HeapHash() const;
  // The frame without its cells, which ScreenHash stands for.
  Frame FrameLook() const;
  // Present, unless the display is as the last Present handed it over: a quiet loop's wakes
  // then cost no frame.
  void PresentIfChanged(uint64_t screenHash);
  int64_t TickTimeAfter(int ticks);  // when the count will have grown by `ticks`
  void KeyboardService(Regs& r);
  void DosService(Regs& r);

  MachineConfig config_;
  Host& host_;
  Memory memory_;
  VideoBios video_;
  ZeroedBytes heapMemory_;
  rt::Heap heap_;
  KeyboardBuffer keyboard_;
  std::unique_ptr<MouseDriver> mouse_;
  PendingMouse pendingMouse_;
  rt::Console console_;
  bool breakPressed_ = false;
  int64_t timelineEnd_ = 0;
  bool timelineIntact_ = false;
  bool inDelay_ = false;
  bool pollWaiting_ = false;  // waiting because the program polls without news
  IdleDetector idle_;
  ClockBackoff clockBackoff_;
  uint8_t dosPendingScan_ = 0;
  bool dosPending_ = false;
  bool liveShiftFlags_ = false;
  uint32_t lastTickSeen_ = 0xFFFFFFFF;
  // What the last Present handed over, when its screen's hash is known.
  std::optional<Frame> presentedLook_;
  uint64_t presentedScreen_ = 0;
};

// The machine the program runs on; set by the host's runner for the length of a run.
Pc& Machine();
void SetMachine(Pc* pc);

}  // namespace pc
