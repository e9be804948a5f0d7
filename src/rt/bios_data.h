#pragma once
// The BIOS data area at 0040:0000, as a PC's BIOS lays it out: the places the program and the
// PC under it both read and write.
#include <cstdint>

namespace rt {

namespace bda {
constexpr uint16_t kSegment = 0x0040;
constexpr uint16_t kEquipment = 0x0010;
constexpr uint16_t kShiftFlags = 0x0017;
constexpr uint16_t kMotorStatus = 0x003F;
constexpr uint16_t kVideoMode = 0x0049;
constexpr uint16_t kColumns = 0x004A;
constexpr uint16_t kCursorPos = 0x0050;    // page 0: column, row
constexpr uint16_t kCursorShape = 0x0060;  // end line, start line
constexpr uint16_t kActivePage = 0x0062;
constexpr uint16_t kTickCount = 0x006C;  // a double word: low word, then high
constexpr uint16_t kMidnight = 0x0070;
constexpr uint16_t kRowsMinusOne = 0x0084;
constexpr uint16_t kCharHeight = 0x0085;
}  // namespace bda

// The bits of the shift flags at 0040:0017.
namespace shift {
constexpr uint8_t kRightShift = 0x01;
constexpr uint8_t kLeftShift = 0x02;
constexpr uint8_t kCtrl = 0x04;
constexpr uint8_t kAlt = 0x08;
}  // namespace shift

// The mouse driver's vector, 33h, in the interrupt vector table at 0000:0000.
constexpr uint8_t kMouseInterrupt = 0x33;
constexpr uint16_t kMouseVectorOffset = kMouseInterrupt * 4;  // 0000:00CC

}  // namespace rt
