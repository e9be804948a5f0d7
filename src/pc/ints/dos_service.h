#pragma once
// int 21h, the DOS services the program calls: direct console output and input (06h), which
// gives an extended key in two reads, and the time of day (2Ch).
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

  KeyboardService& keyboard_;
  WaitLoop& waits_;
  BiosClock& clock_;
  std::function<void(std::string_view)> output_;
  uint8_t pendingScan_ = 0;
  bool pending_ = false;  // the second read of an extended key is due
};

}  // namespace pc
