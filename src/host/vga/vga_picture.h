#pragma once
// The frame a host shows as a VGA picture, and the blink that changes the picture while the PC
// waits: what the window and the web page draw alike.
#include <cstdint>
#include <optional>

#include "host/vga/blink_timing.h"
#include "host/vga/cp437_font.h"
#include "host/vga/image.h"
#include "pc/seam/frame.h"

namespace host {

class VgaPicture {
 public:
  // Takes the frame; false when it looks as the last one taken, so that nothing need be drawn.
  bool Take(const pc::Frame& frame);
  bool Has() const { return frame_.has_value(); }
  const pc::Frame& Frame() const { return *frame_; }

  // Whether the blink, at `now`, shows the picture otherwise than as it was last drawn.
  bool BlinkChanged(int64_t now) const;
  // The earlier of `wake` and the blink's next change, when anything on the frame blinks.
  int64_t NextChange(int64_t now, int64_t wake) const;
  // The picture as it shows at `now`, noted as drawn.
  Image Draw(const Cp437Font& font, int64_t now);

 private:
  std::optional<pc::Frame> frame_;
  Blinking blinking_;
  BlinkPhase drawnPhase_;
};

}  // namespace host
