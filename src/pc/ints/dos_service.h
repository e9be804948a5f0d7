#pragma once
// int 21h, the DOS services the program calls: direct console output and input (06h), which
// gives an extended key in two reads, the time of day (2Ch), and memory blocks (48h) from the
// conventional memory no program holds, 7000:0000 up to the video memory, never given back
// before the run ends.
#include <cstdint>
#include <functional>
#include <string_view>

#include "pc/bios_clock.h"
#include "pc/ints/keyboard_service.h"
#include "pc/wait/wait_loop.h"
#include "rt/regs.h"

namespace pc {

class DosService {
 public:
  // `output`: where the console's output goes.
  DosService(KeyboardService& keyboard, WaitLoop& waits, BiosClock& clock,
             std::function<void(std::string_view)> output);

  void Call(rt::Regs& r);

 private:
  void DirectConsole(rt::Regs& r);
  void TimeOfDay(rt::Regs& r);
  void Allocate(rt::Regs& r);

  static constexpr uint16_t kFreeMemoryStart = 0x7000;  // paragraphs
  static constexpr uint16_t kFreeMemoryEnd = 0xA000;

  KeyboardService& keyboard_;
  WaitLoop& waits_;
  BiosClock& clock_;
  std::function<void(std::string_view)> output_;
  uint8_t pendingScan_ = 0;
  bool pending_ = false;  // the second read of an extended key is due
  uint16_t nextFree_ = kFreeMemoryStart;
};

}  // namespace pc
