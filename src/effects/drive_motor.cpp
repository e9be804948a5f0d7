#include "effects/drive_motor.h"

#include <cstdint>

#include "rt/bios_data.h"
#include "rt/console.h"
#include "rt/runtime.h"

namespace {

constexpr int32_t kMaxWaitTicks = 91;        // about five seconds at 18.2 ticks a second
constexpr int32_t kTicksPerDay = 1'572'480;  // 24 x 3600 x 18.2

bool AMotorRuns() { return (rt::MemB(rt::bda::kSegment, rt::bda::kMotorStatus) & 0x0F) != 0; }

// The BIOS field read as two words, low then high.
int32_t TickCount() {
  const uint32_t low = rt::MemW(rt::bda::kSegment, rt::bda::kTickCount);
  const uint32_t high = rt::MemW(rt::bda::kSegment, rt::bda::kTickCount + 2);
  return static_cast<int32_t>(high << 16 | low);
}

}  // namespace

void WaitForDriveMotor() {
  if (!AMotorRuns()) return;
  rt::WriteLn("Loading...");
  int32_t deadline = TickCount() + kMaxWaitTicks;
  if (deadline > kTicksPerDay) deadline -= kTicksPerDay;
  while (AMotorRuns() && TickCount() < deadline) {
  }
}
