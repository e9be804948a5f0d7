#pragma once
// The display as the host is handed it: the text cells with the adapter's look (mode, palette,
// DAC, cursor), and the hash of the cells that tells a changed screen.
#include <cstdint>
#include <optional>

#include "pc/ints/video_bios.h"
#include "pc/memory.h"
#include "pc/seam/frame.h"
#include "pc/seam/host.h"

namespace pc {

class Presentation {
 public:
  Presentation(const Memory& memory, const VideoBios& video, Host& host)
      : memory_(memory), video_(video), host_(host) {}

  Frame MakeFrame() const;
  uint64_t ScreenHash() const;
  void Present();
  // Present, unless the display is as the last Present handed it over: a quiet loop's wakes
  // then cost no frame. `screenHash` is ScreenHash() as it stands.
  void PresentIfChanged(uint64_t screenHash);

 private:
  // The frame without its cells, which ScreenHash stands for.
  Frame FrameLook() const;

  const Memory& memory_;
  const VideoBios& video_;
  Host& host_;
  // What the last Present handed over, when its screen's hash is known.
  std::optional<Frame> presentedLook_;
  uint64_t presentedScreen_ = 0;
};

}  // namespace pc
