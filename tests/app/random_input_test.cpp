#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_sequence.h"
#include "app/startup.h"
#include "app/title_screen.h"
#include "support/bios_keys.h"
#include "support/sanitizers.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "support/whole_run.h"

namespace {

using support::FrameUnderPointer;
using support::Picture;
using support::SameCells;

// A small reproducible generator (xorshift64*), the same stream on every platform.
class Stream {
 public:
  explicit Stream(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  uint32_t Next() {
    state_ ^= state_ >> 12;
    state_ ^= state_ << 25;
    state_ ^= state_ >> 27;
    return static_cast<uint32_t>((state_ * 0x2545F4914F6CDD1Dull) >> 32);
  }
  int Below(int n) { return static_cast<int>(Next() % static_cast<uint32_t>(n)); }
  bool Chance(int percent) { return Below(100) < percent; }

 private:
  uint64_t state_;
};

// The keys the screens act on; the arrows twice, so that highlights and windows wander.
const std::vector<const char*> kProgramKeys = {
    "Enter", "Esc",  "Tab",   "Shift+Tab", "Up",  "Down", "Up", "Down", "Left", "Right", "Home", "End",
    "PgUp",  "PgDn", "Space", "Ctrl+F5",   "F10", "F1",   "o",  "O",    "e",    "x",     "c",
};

pc::BiosKey OtherKey(Stream& r) {
  static const char* const kNamed[] = {"Ins", "Del", "Backspace", "Home", "End"};
  static const char* const kPrefixes[] = {"", "Shift+", "Ctrl+", "Alt+"};
  switch (r.Below(5)) {
    case 0: return *support::ParseKey(std::string(1, static_cast<char>(0x20 + r.Below(95))));
    case 1: return *support::ParseKey(std::string(kPrefixes[2 + r.Below(2)]) + static_cast<char>('a' + r.Below(26)));
    case 2: return *support::ParseKey(std::string(kPrefixes[r.Below(4)]) + "F" + std::to_string(1 + r.Below(12)));
    case 3: return *support::ParseKey(std::string(kPrefixes[r.Below(4)]) + kNamed[r.Below(5)]);
    default:  // anything a BIOS could hold, Ctrl+Break (code 0) among it
      return pc::BiosKey{static_cast<uint16_t>(r.Chance(10) ? 0 : r.Next()), static_cast<uint8_t>(r.Next())};
  }
}

// One burst of random input from `at` (virtual ms); answers the time after it.
int64_t RandomInput(support::ScriptedHost& host, Stream& r, int64_t at) {
  const int events = 1 + r.Below(25);
  const auto cell = [&r] { return std::array<int, 2>{1 + r.Below(80), 1 + r.Below(25)}; };
  for (int i = 0; i < events; ++i) {
    const int kind = r.Below(100);
    if (kind < 40) {
      host.Key(at, kProgramKeys[static_cast<size_t>(r.Below(static_cast<int>(kProgramKeys.size())))]);
    } else if (kind < 52) {
      host.Key(at, OtherKey(r));
    } else if (kind < 60) {
      const auto [c, row] = cell();
      host.MouseMove(at, c, row);
    } else if (kind < 78) {  // a click, at times a double one, with any button
      const auto [c, row] = cell();
      const uint8_t buttons = r.Chance(70) ? 1 : static_cast<uint8_t>(1 + r.Below(7));
      const int clicks = r.Chance(20) ? 2 : 1;
      for (int k = 0; k < clicks; ++k) {
        host.MouseMove(at, c, row);
        host.MouseButtons(at, buttons);
        at += r.Below(150);
        host.MouseButtons(at, 0);
        at += r.Below(60);
      }
    } else if (kind < 90) {  // a drag, often from a top line
      auto [c, row] = cell();
      if (r.Chance(50)) row = r.Chance(50) ? 4 : 1 + r.Below(12);
      host.MouseMove(at, c, row);
      host.MouseButtons(at, 1);
      for (int steps = 1 + r.Below(8); steps > 0; --steps) {
        at += r.Below(80);
        c = std::clamp(c + r.Below(11) - 5, 1, 80);
        row = std::clamp(row + r.Below(7) - 3, 1, 25);
        host.MouseMove(at, c, row);
      }
      at += r.Below(80);
      host.MouseButtons(at, 0);
    } else {  // keys all at once, at times more than the BIOS buffer holds
      for (int n = 2 + r.Below(20); n > 0; --n) {
        host.Key(at, r.Chance(70)
                         ? *support::ParseKey(
                               kProgramKeys[static_cast<size_t>(r.Below(static_cast<int>(kProgramKeys.size())))])
                         : OtherKey(r));
        at += r.Below(2);
      }
    }
    at += r.Chance(10) ? 500 + r.Below(2500) : r.Below(300);
  }
  return at;
}

using Cells = std::vector<uint8_t>;

// Shadows fall down and right of a window, as the title screen sets them.
constexpr int kShadowWidth = 2, kShadowDepth = 1;
constexpr uint8_t kShadowAttribute = 8;
// The bottom bar: the menu's descriptions, left out of the comparisons, and the music status.
constexpr int kBottomRow = 25, kDescriptionLeft = 20, kDescriptionRight = 61;

bool InDescription(int column, int row) {
  return row == kBottomRow && column >= kDescriptionLeft && column <= kDescriptionRight;
}

size_t At(int column, int row) { return static_cast<size_t>(((row - 1) * 80 + column - 1) * 2); }

// The main menu's frame: where a fresh run first shows it, and its size.
struct MenuPlace {
  int left = 1, top = 1, width = 0, height = 0;
};

Cells Block(const Cells& screen, const MenuPlace& at) {
  Cells block;
  for (int row = at.top; row < at.top + at.height; ++row)
    block.insert(block.end(), screen.begin() + static_cast<long>(At(at.left, row)),
                 screen.begin() + static_cast<long>(At(at.left + at.width, row)));
  return block;
}

bool SameBlock(const Cells& a, const Cells& b, const MenuPlace& at) {
  for (int y = 0; y < at.height; ++y)
    for (int x = 0; x < at.width; ++x) {
      if (InDescription(at.left + x, at.top + y)) continue;
      const size_t i = static_cast<size_t>((y * at.width + x) * 2);
      if (a[i] != b[i] || a[i + 1] != b[i + 1]) return false;
    }
  return true;
}

// The title screen with the menu's block at `at` and its shadow.
Cells MenuOver(const Cells& title, const Cells& block, const MenuPlace& at) {
  Cells screen = title;
  const int right = at.left + at.width - 1, bottom = at.top + at.height - 1;
  for (int row = at.top; row <= bottom; ++row)
    for (int column = at.left; column <= right; ++column) {
      const size_t from = static_cast<size_t>(((row - at.top) * at.width + column - at.left) * 2);
      screen[At(column, row)] = block[from];
      screen[At(column, row) + 1] = block[from + 1];
    }
  for (int row = at.top + kShadowDepth; row <= bottom + kShadowDepth && row <= 25; ++row)
    for (int column = at.left + kShadowWidth; column <= right + kShadowWidth && column <= 80; ++column)
      if (row > bottom || column > right) screen[At(column, row) + 1] = kShadowAttribute;
  return screen;
}

// How the screen differs from the expected one outside the description, or "" when it does not.
std::string Difference(const Cells& seen, const Cells& expected) {
  pc::Frame want, got;
  want.cells = expected;
  got.cells = seen;
  for (int column = kDescriptionLeft; column <= kDescriptionRight; ++column)
    for (size_t b = 0; b < 2; ++b) got.cells[At(column, kBottomRow) + b] = want.cells[At(column, kBottomRow) + b];
  const auto same = SameCells(want, got);
  return same ? "" : same.message();
}

struct Heap {
  uint32_t free = 0, largest = 0;
  bool operator==(const Heap&) const = default;
};
Heap HeapOf(pc::Pc& pc) { return {pc.GetHeap().MemAvail(), pc.GetHeap().MaxAvail()}; }

// What a clean run shows and holds: the title screen under the menu, the menu's place and its
// block with each of its three items highlighted, the heap while the menu waits and when the
// program has ended.
struct Reference {
  Cells title;
  MenuPlace place;
  std::vector<Cells> blocks;
  Heap atMenu, atEnd;
};

Reference MakeReference(const pc::MachineConfig& config) {
  Reference ref;
  Cells freshTitle;
  {
    support::Session s(config);
    StartUp();
    TitleScreen();
    freshTitle = s.pc.MakeFrame().cells;
  }
  support::Session s(config);
  s.host.KeepFrames(false);
  s.host.Key(1000, "Enter");  // ends the tune
  std::vector<Cells> screens;
  std::vector<Heap> heaps;
  for (int i = 0; i < 3; ++i) {
    s.host.Call(2500 + 1000 * i, [&](pc::Pc& pc) {
      screens.push_back(FrameUnderPointer(pc).cells);
      heaps.push_back(HeapOf(pc));
    });
    s.host.Key(3000 + 1000 * i, "Down");
  }
  // Back on About; then Quit, Exit, and the environmental message's OK.
  s.host.Key(6000, "Down");
  s.host.Key(6100, "Down");
  s.host.Key(6200, "Enter");
  s.host.Key(7000, "Enter");
  s.host.Key(8000, "Enter");
  const auto result = s.Run(RunNumora);
  EXPECT_TRUE(result.ended);
  ref.atEnd = HeapOf(s.pc);
  EXPECT_EQ(screens.size(), 3u);
  if (screens.size() != 3) return ref;

  // The menu and its shadow: what differs from the title screen above the bottom bar.
  int left = 81, top = 26, right = 0, bottom = 0;
  for (int row = 1; row < kBottomRow; ++row)
    for (int column = 1; column <= 80; ++column) {
      const size_t i = At(column, row);
      if (screens[0][i] == freshTitle[i] && screens[0][i + 1] == freshTitle[i + 1]) continue;
      left = std::min(left, column), right = std::max(right, column);
      top = std::min(top, row), bottom = std::max(bottom, row);
    }
  ref.place = {left, top, right - left + 1 - kShadowWidth, bottom - top + 1 - kShadowDepth};
  EXPECT_GT(ref.place.width, 10);
  EXPECT_GT(ref.place.height, 5);
  if (ref.place.width <= 10 || ref.place.height <= 5) return ref;
  // Under the menu the title screen as it was drawn; the rest (the bottom bar's music status
  // above all) as the run shows it.
  ref.title = screens[0];
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      for (size_t b = 0; b < 2; ++b) ref.title[At(column, row) + b] = freshTitle[At(column, row) + b];
  for (const Cells& screen : screens) {
    ref.blocks.push_back(Block(screen, ref.place));
    // The way the checks rebuild a menu screen gives back what the run showed.
    EXPECT_EQ(Difference(screen, MenuOver(ref.title, ref.blocks.back(), ref.place)), "");
  }
  EXPECT_EQ(heaps[1], heaps[0]);
  EXPECT_EQ(heaps[2], heaps[0]);
  ref.atMenu = heaps[0];
  return ref;
}

// Checks the screen when the menu should be waiting with nothing over it, wherever it was
// moved to; the first fault is kept.
struct Checker {
  const Reference& ref;
  int checked = 0;
  std::string fault;

  // The menu keeps the cells under it and its shadow; at a screen edge the shadow, cut off,
  // covers fewer.
  Heap HeapWithMenuAt(const MenuPlace& at) const {
    const auto savedBytes = [](const MenuPlace& p) {
      const int w = std::min(p.width + kShadowWidth, 81 - p.left), h = std::min(p.height + kShadowDepth, 26 - p.top);
      return static_cast<uint32_t>((w * h * 2 + 7) / 8 * 8);
    };
    const uint32_t freed = savedBytes(ref.place) - savedBytes(at);
    return {ref.atMenu.free + freed, ref.atMenu.largest + freed};
  }

  // The highlighted item (0 About, 1 Pick 'Em, 2 Quit), or -1.
  int Check(pc::Pc& pc, int episode) {
    if (QuitRequested || !fault.empty()) return -1;  // the menu is gone for good, or already failed
    const Cells seen = FrameUnderPointer(pc).cells;
    const std::string when = "after burst " + std::to_string(episode) + ": ";
    const MenuPlace& first = ref.place;
    const auto topLine = ref.blocks[0].begin();
    for (int top = 1; top + first.height - 1 <= 25; ++top)
      for (int left = 1; left + first.width - 1 <= 80; ++left) {
        if (!std::equal(topLine, topLine + first.width * 2, seen.begin() + static_cast<long>(At(left, top)))) continue;
        const MenuPlace at{left, top, first.width, first.height};
        const Cells block = Block(seen, at);
        int item = -1;
        for (size_t i = 0; i < ref.blocks.size(); ++i)
          if (SameBlock(block, ref.blocks[i], at)) item = static_cast<int>(i);
        if (item < 0) {
          fault = when + "the menu at " + support::CellName(left, top) +
                  " does not look as it did; against it with its first item highlighted, " +
                  Difference(seen, MenuOver(ref.title, ref.blocks[0], at));
        } else if (const std::string d = Difference(seen, MenuOver(ref.title, block, at)); !d.empty()) {
          fault = when + "the screen around the menu differs: " + d;
        } else if (const Heap expected = HeapWithMenuAt(at); HeapOf(pc) != expected) {
          fault = when + "the heap holds " + std::to_string(HeapOf(pc).free) + " free bytes (largest block " +
                  std::to_string(HeapOf(pc).largest) + ") instead of " + std::to_string(expected.free) + " (" +
                  std::to_string(expected.largest) + ")";
        }
        ++checked;
        return fault.empty() ? item : -1;
      }
    fault = when + "no main menu on the screen, and no exit confirmed; against the menu where it first stood, " +
            Difference(seen, MenuOver(ref.title, ref.blocks[0], first));
    return -1;
  }
};

// Bursts of random keys, clicks and drags through whole runs. After each burst the buttons go
// up and three Esc keys, seconds apart, close whatever the burst opened or started moving
// (a window being moved, then a dialog); then, unless the exit was confirmed, the menu must
// wait alone over the title screen exactly as it first did, and the heap must hold what it
// held then. After the last burst the keyboard takes the run to its end, in bounded virtual
// time, with the heap as a clean run leaves it.
TEST(RandomInput, WholeRunsSurviveRandomKeysClicksAndDragsAndPutEveryScreenBack) {
  pc::MachineConfig colour, mono;
  colour.mouse = mono.mouse = pc::MouseKind::ThreeButtons;
  mono.adapter = pc::Adapter::Mda;
  const Reference colourRef = MakeReference(colour), monoRef = MakeReference(mono);
  ASSERT_EQ(colourRef.blocks.size(), 3u);
  ASSERT_EQ(monoRef.blocks.size(), 3u);

  const int seeds = support::kSanitized ? 8 : 24;
  constexpr int kBursts = 40;
  constexpr int64_t kSettle = 3000;
  int quitByThemselves = 0, checks = 0;
  for (int seed = 1; seed <= seeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    const bool monochrome = seed % 4 == 0;
    support::Session s(monochrome ? mono : colour);
    s.host.KeepFrames(false);
    s.host.SetSettleTime(kSettle);
    QuitRequested = false;
    Stream r(static_cast<uint64_t>(seed));
    Checker checker{monochrome ? monoRef : colourRef, 0, ""};
    bool quitByItself = true;  // unless the last check still finds the menu
    int64_t at = r.Below(2000);
    for (int burst = 1; burst <= kBursts; ++burst) {
      at = RandomInput(s.host, r, at);
      s.host.MouseButtons(at, 0);
      at += 2000;  // what the burst left in the keyboard buffer is done with
      for (int i = 0; i < 3; ++i) s.host.Key(at += 400, "Esc");
      s.host.Call(at += 400, [&, burst](pc::Pc& pc) {
        const int item = checker.Check(pc, burst);
        if (burst < kBursts) return;
        // Down to Quit, Exit, and the environmental message's OK.
        int64_t next = pc.Now() / 1000;
        quitByItself = QuitRequested;
        if (item >= 0)
          for (int i = item; i < 2; ++i) s.host.Key(next += 100, "Down");
        if (item >= 0) s.host.Key(next += 100, "Enter"), s.host.Key(next += 1000, "Enter");
        if (item >= 0 || QuitRequested) s.host.Key(next += 1000, "Enter");
      });
      at += 100;
    }
    const auto result = s.Run(RunNumora);
    EXPECT_EQ(checker.fault, "");
    checks += checker.checked;
    quitByThemselves += quitByItself;
    EXPECT_TRUE(result.ended) << "the run did not end";
    if (!result.ended) continue;
    EXPECT_LE(s.pc.Now(), (at + 3000 + kSettle) * 1000);
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_NE(Picture(s.pc, 1, 1, 80, 2).find(support::Mark("farewell").text), std::string::npos);
    EXPECT_EQ(HeapOf(s.pc), checker.ref.atEnd);
  }
  // Neither way of ending may crowd out the other, nor the checks.
  EXPECT_GT(quitByThemselves, 0);
  EXPECT_LT(quitByThemselves, seeds);
  EXPECT_GT(checks, seeds * 10);
  RecordProperty("menu_checks", checks);
  QuitRequested = false;
}

}  // namespace
