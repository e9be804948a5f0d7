#pragma once
// The mouse a machine has, and the way a host's changes reach its driver: at once, unless the
// program polls for input and has yet to see the driver's last button change. Then they wait in
// line (pc/pending_mouse.h) and reach the driver one at a time, each once the program has seen
// the one before: the program must see each press before its release, and where it was.
// Anywhere else (a delay, a key read) the program is not looking, and the changes go on as they
// would have on the hardware meanwhile.
#include <cstdint>
#include <memory>

#include "pc/ints/mouse_driver.h"
#include "pc/ints/video_bios.h"
#include "pc/memory.h"
#include "pc/pending_mouse.h"
#include "pc/seam/config.h"

namespace pc {

class MouseHandOver {
 public:
  // Sets the int 33h vector as `kind` has it, and installs the driver of a mouse.
  MouseHandOver(Memory& memory, const VideoBios& video, MouseKind kind);

  // The driver, or nullptr on a machine without one.
  MouseDriver* Driver() { return driver_.get(); }
  const MouseDriver* Driver() const { return driver_.get(); }
  // The screen the driver works on: the video mode's.
  MouseDriver::Place Place() const { return {video_.TextSegment(), video_.Columns(), video_.Rows()}; }
  // After a mode set: the pointer is placed again, on the new screen.
  void ModeSet();

  // Host side. `programPolls`: the PC waits now because the program polls without news.
  void MoveTo(int x, int y, bool programPolls);
  void Buttons(uint8_t mask, bool programPolls);
  // Hands the driver the next pending change if the program may see it now; true when it did.
  bool HandOnPending(bool programPolls);

 private:
  // The program polls for input and has yet to see the driver's last button change.
  bool ButtonChangeUnseen(bool programPolls) const { return programPolls && !driver_->ButtonsSeen(); }
  bool ChangeMustWait(bool programPolls) const { return !pending_.Empty() || ButtonChangeUnseen(programPolls); }
  void Apply(const PendingMouse::Change& change);

  const VideoBios& video_;
  std::unique_ptr<MouseDriver> driver_;
  PendingMouse pending_;
};

}  // namespace pc
