/*
 * Draws six distinct numbers, sorts them, turns them into text and shows that in a window until
 * Enter, Esc or the close box. The draw takes place before the window opens, and it advances the
 * shared Random, so the same seed gives the same series of picks.
 */
#include "app/picks.h"

#include <utility>

#include "app/flush_keyboard.h"
#include "base/random.h"
#include "ui/frames/frames.h"
#include "ui/input/key_input.h"
#include "ui/screen/screen.h"
#include "ui/windows/movable_window.h"

namespace {

constexpr uint32_t kHighest = 49;

// Interior positions; the window's interior is the writing area.
constexpr uint8_t kLineLeft = 1, kLineRight = 50;
constexpr uint8_t kHeadingAttribute = 29, kNumbersAttribute = 31, kTextAttribute = 30;

}  // namespace

Picks DrawPicks() {
  Picks picks{};
  for (size_t i = 0; i < picks.size(); ++i) {
    // A duplicate only draws this slot again; the earlier ones stay.
    bool accepted = false;
    while (!accepted) {
      accepted = true;
      // Below gives 0 to 48, so adding 1 gives 1 to 49.
      picks[i] = static_cast<uint8_t>(Random.Below(kHighest) + 1);
      for (size_t j = i; j-- > 0;)
        if (picks[i] == picks[j]) accepted = false;
    }
  }
  // Bubble sort from the back: each pass carries the smallest remaining number down to slot i - 1.
  // With three slots, 9 3 7 becomes 3 9 7 after the first pass and 3 7 9 after the second.
  for (size_t i = 1; i < picks.size(); ++i)
    for (size_t j = picks.size() - 1; j >= i; --j)
      if (picks[j - 1] > picks[j]) std::swap(picks[j - 1], picks[j]);
  return picks;
}

Text PicksText(const Picks& picks) {
  Text text;
  for (const uint8_t pick : picks) text += IntToText(pick) + " ";
  return text;
}

void LotteryPicks() {
  FlushKeyboard();  // keys typed before the menu choice must not close the window at once
  const Text numbers = PicksText(DrawPicks());

  MovableWindow window;
  window.Create();
  window.SetFrame(15, 10, 65, 20, 1);
  window.SetCaption(" Your Lottery Numbers ");
  window.Show();
  FrameBox(10, 4, 40, 6, kTextAttribute, 1);
  MainScreen.WriteBetween(kLineLeft, kLineRight, 5, kNumbersAttribute, numbers);
  MainScreen.WriteBetween(kLineLeft, kLineRight, 2, kHeadingAttribute, "SPECIAL MEGABLOOM LOTTERY PICKS");
  MainScreen.WriteBetween(kLineLeft, kLineRight, 7, kTextAttribute, "Write these numbers down.  They will be");
  MainScreen.WriteBetween(kLineLeft, kLineRight, 8, kTextAttribute, "eventual winning numbers.");

  uint16_t code = 0;
  uint8_t column = 0, row = 0;
  do {
    window.ReadEvent(code, column, row);
  } while (code != KeyWindowClose && code != KeyEnter && code != KeyEsc);
  window.Destroy(false);
}
