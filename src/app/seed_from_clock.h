#pragma once

// Seeds the global Random from the DOS clock, as the program does once at its start: the time
// of day to the hundredth of a second.
void SeedFromTimeOfDay();
