#pragma once
// "Pick 'Em": six distinct numbers from 1 to 49, drawn, sorted and shown in a window until
// the user dismisses it.
#include <array>
#include <cstdint>

#include "base/text.h"

using Picks = std::array<uint8_t, 6>;

// Six distinct numbers from 1 to 49 from the global Random, in ascending order.
Picks DrawPicks();

// Each number's digits followed by one space.
Text PicksText(const Picks& picks);

// The whole screen: flushes typed keys, draws, shows the window and waits for Enter, Esc or
// its close box; the window can be moved meanwhile.
void LotteryPicks();
