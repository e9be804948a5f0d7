#pragma once
// The meaning of complete control sequences (CSI ... and SS3 ...) that terminals send for keys
// and mouse reports. Framing them out of the byte stream is the input decoder's part.
#include <optional>
#include <string_view>

#include "host/terminal/input_events.h"

namespace term {

struct ControlSequence {
  std::string_view parameters;     // bytes 30h..3Fh, a private marker such as '<' included
  std::string_view intermediates;  // bytes 20h..2Fh
  char final = 0;
};

// nullopt: unknown, or a key that BIOS function 00h drops. `alt`: an ESC came before it.
std::optional<InputEvent> InterpretCsi(const ControlSequence& sequence, bool alt);
// ESC O [digits] final.
std::optional<InputEvent> InterpretSs3(std::string_view digits, char final, bool alt);

}  // namespace term
