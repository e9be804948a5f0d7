/*
 * Seeds Random from DOS's time: seconds and hundredths high, hours and minutes low.
 */
#include "app/seed_from_clock.h"

#include "base/random.h"
#include "rt/runtime.h"

void SeedFromTimeOfDay() {
  rt::Regs r;
  r.ax = 0x2C00;
  rt::Intr(0x21, r);
  Random.Seed(static_cast<uint32_t>(r.dx) << 16 | r.cx);
}
