#pragma once
// The machine a host builds: which display, mouse, memory, clock and drive the PC has.
#include <cstdint>
#include <optional>

namespace pc {

// Every text mode this PC has is 80 columns wide.
constexpr int kTextColumns = 80;

enum class Adapter {
  VgaColour,
  VgaMono,
  EgaColour,
  EgaMono,
  McgaColour,
  McgaMono,
  Cga,
  Mda,
};

enum class MouseKind {
  None,        // vector 33h all zero
  IretVector,  // vector 33h points at an IRET byte
  TwoButtons,
  ThreeButtons,
};

struct MachineConfig {
  Adapter adapter = Adapter::VgaColour;
  // Mode the display is in when the program starts; 0 means the adapter's usual text mode
  // (3 on colour adapters, 7 on monochrome ones). 2 is 80-column black and white; a graphics
  // mode (4, 0x12, 0x13 ...) is switched to mode 3 by the run time at start.
  uint8_t startMode = 0;
  int rows = 25;  // 25, or 43/50 on EGA and VGA
  MouseKind mouse = MouseKind::TwoButtons;
  uint32_t heapBytes = 400 * 1024;
  // Time of day at power-on, in milliseconds after midnight.
  uint32_t timeOfDayMs = 12 * 3600 * 1000;
  // A diskette motor running at start; it stops after this many milliseconds, or never.
  bool motorRunning = false;
  std::optional<uint32_t> motorStopsAfterMs;
  // A multitasker that answers the presence test and hands out a shadow video buffer.
  bool multitasker = false;
  uint16_t multitaskerBufferSegment = 0x9000;
};

}  // namespace pc
