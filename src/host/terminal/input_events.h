#pragma once
// What the input decoder hands the host: keys as the BIOS would store them, and mouse reports.
#include <cstdint>
#include <variant>

#include "pc/seam/frame.h"

namespace term {

struct KeyEvent {
  pc::BiosKey key;
  bool operator==(const KeyEvent& o) const { return key.code == o.key.code && key.shiftFlags == o.key.shiftFlags; }
};

enum class MouseButton : uint8_t { kNone, kLeft, kMiddle, kRight };
enum class MouseAction : uint8_t { kPress, kRelease, kMove };

// Column and row are the terminal's (1-based); ToDriverPosition maps them onto the screen.
struct MouseEvent {
  int column = 1;
  int row = 1;
  MouseAction action = MouseAction::kMove;
  MouseButton button = MouseButton::kNone;  // the one pressed or released; for a move, the one held
  bool operator==(const MouseEvent&) const = default;
};

using InputEvent = std::variant<KeyEvent, MouseEvent>;

}  // namespace term
