/*
 * Nothing ticks in the background: Update turns the configured time of day plus the host's elapsed
 * microseconds into a whole tick total and stores the fields that follow from it. TickCount
 * updates before it reads, while TickTimeAfter runs the same sum backwards and leaves memory
 * alone.
 */
#include "pc/bios_clock.h"

namespace pc {

namespace {

constexpr int64_t kTickDivisor = 65536;
constexpr uint32_t kTicksPerDay = 1573040;

}  // namespace

BiosClock::BiosClock(Memory& memory, const MachineConfig& config, Host& host)
    : memory_(memory), config_(config), host_(host) {
  Update();
}

bool BiosClock::IsTimedField(uint16_t segment, uint16_t offset) {
  // Comparing linear addresses lets different segment:offset pairs for the same byte match.
  const uint32_t linear = Memory::Linear(segment, offset);
  const uint32_t bdaBase = Memory::Linear(bda::kSegment, 0);
  return linear == bdaBase + bda::kMotorStatus ||
         (linear >= bdaBase + bda::kTickCount && linear <= bdaBase + bda::kMidnight);
}

void BiosClock::Update() {
  const int64_t us = static_cast<int64_t>(config_.timeOfDayMs) * 1000 + host_.Now();
  const int64_t total = us * kTimerHz / (kTickDivisor * 1'000'000);
  const int64_t startTotal = static_cast<int64_t>(config_.timeOfDayMs) * 1000 * kTimerHz / (kTickDivisor * 1'000'000);
  memory_.SetDword(bda::kSegment, bda::kTickCount, static_cast<uint32_t>(total % kTicksPerDay));
  if (total / kTicksPerDay > startTotal / kTicksPerDay) memory_.SetByte(bda::kSegment, bda::kMidnight, 1);
  uint8_t motor = 0;
  if (config_.motorRunning && (!config_.motorStopsAfterMs || host_.Now() < int64_t{*config_.motorStopsAfterMs} * 1000))
    motor = 0x01;
  memory_.SetByte(bda::kSegment, bda::kMotorStatus, motor);
}

uint32_t BiosClock::TickCount() {
  Update();
  return memory_.Dword(bda::kSegment, bda::kTickCount);
}

int64_t BiosClock::TickTimeAfter(int ticks) {
  const int64_t base = static_cast<int64_t>(config_.timeOfDayMs) * 1000;
  const int64_t total = (base + host_.Now()) * kTimerHz / (kTickDivisor * 1'000'000);
  // Rounded up so that the tick has really come: from zero, one tick is due at 54925.4
  // microseconds, and 54926 is the first whole one at which Update counts 1.
  const int64_t next = ((total + ticks) * kTickDivisor * 1'000'000 + kTimerHz - 1) / kTimerHz;
  return next - base;
}

}  // namespace pc
