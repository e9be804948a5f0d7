#pragma once
// The stand-in PC: memory, the interrupt services (pc/ints/), the devices behind them, and the
// one loop it waits in (pc/wait/wait_loop.h), which lets the host block while the program polls
// without news.
#include <cstdint>
#include <string_view>
#include <utility>

#include "pc/bios_clock.h"
#include "pc/ints/dos_service.h"
#include "pc/ints/equipment_service.h"
#include "pc/ints/keyboard_service.h"
#include "pc/ints/mouse_driver.h"
#include "pc/ints/multiplex_service.h"
#include "pc/ints/video_bios.h"
#include "pc/keyboard_buffer.h"
#include "pc/memory.h"
#include "pc/mouse_hand_over.h"
#include "pc/presentation.h"
#include "pc/seam/config.h"
#include "pc/seam/frame.h"
#include "pc/seam/host.h"
#include "pc/seam/machine_port.h"
#include "pc/speaker.h"
#include "pc/wait/wait_loop.h"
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
  KeyboardBuffer& Keyboard() { return keyboard_.Buffer(); }
  MouseDriver* Mouse() { return mouse_.Driver(); }

  void Intr(uint8_t number, Regs& r);

  // Reads of the BIOS data area by the program: time-driven fields are brought up to date first.
  uint8_t PeekByte(uint16_t segment, uint16_t offset);
  uint16_t PeekWord(uint16_t segment, uint16_t offset);
  uint32_t PeekDword(uint16_t segment, uint16_t offset);

  // Time.
  int64_t Now() { return host_.Now(); }
  // Waits on an absolute timeline, so that back-to-back delays do not drift.
  void Delay(uint32_t milliseconds) { waits_.Delay(milliseconds); }

  // Speaker: the timer's channel 2 fed with 1193182 div hertz.
  void Sound(uint32_t hertz) { speaker_.Sound(hertz); }
  void NoSound() { speaker_.NoSound(); }

  // Host side: input arriving from the outside world.
  bool PushKey(BiosKey key) override;
  void MouseMoveTo(int x, int y) override;
  void MouseButtons(uint8_t mask) override;
  void SetShiftFlags(uint8_t flags) override;
  int TextColumns() const override { return video_.Columns(); }
  int TextRows() const override { return video_.Rows(); }
  bool MousePointerDrawn() const override;

  Frame MakeFrame() const { return presentation_.MakeFrame(); }
  void Present() { presentation_.Present(); }

  // The program's end: everything that writes standard output goes through here too.
  void StandardOutput(std::string_view text) { host_.StandardOutput(text); }
  [[noreturn]] void Terminate(int code, bool fatal = false);

 private:
  uint64_t HeapHash() const;

  // In the order the machine is put together: each unit is built on those above it.
  MachineConfig config_;
  Host& host_;
  Memory memory_;
  VideoBios video_;
  ZeroedBytes heapMemory_;
  rt::Heap heap_;
  rt::Console console_;
  bool breakPressed_ = false;
  Presentation presentation_;
  EquipmentService equipment_;
  MouseHandOver mouse_;
  MultiplexService multiplex_;
  BiosClock clock_;
  WaitLoop waits_;
  Speaker speaker_;
  KeyboardService keyboard_;
  DosService dos_;
};

// The machine the program runs on; set by the host's runner for the length of a run.
Pc& Machine();
void SetMachine(Pc* pc);

}  // namespace pc
