#include "app/print_picks.h"

#include "app/picks.h"
#include "app/seed_from_clock.h"
#include "rt/console.h"

void PrintPicks(int lines) {
  rt::StartConsole();
  SeedFromTimeOfDay();
  for (int i = 0; i < lines; ++i) {
    Text line = PicksText(DrawPicks());
    line.pop_back();  // the space the window leaves after the last number
    rt::WriteLn(line);
  }
}
