#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/app_state.h"
#include "app/main_menu.h"
#include "app/startup.h"
#include "app/title_screen.h"
#include "base/random.h"
#include "support/bios_keys.h"
#include "support/sanitizers.h"
#include "support/screen_compare.h"
#include "support/screen_picture.h"
#include "support/session.h"
#include "support/whole_run.h"

namespace {

using support::FrameUnderPointer;
using support::Picture;
using support::SameCellsAndCursor;

// The sanitized build runs the program some ten times slower; it gets a tenth of the cycles.
constexpr int kScale = support::kSanitized ? 10 : 1;
constexpr int kPickCycles = 10'000 / kScale;
constexpr int kDialogCycles = 1'000 / kScale;  // each of the about box and the cancelled exit prompt
// Virtual ms after a step: boxes hold the pressed button 100 ms before they go, and a click
// is told from a double click after 100 ms.
constexpr int64_t kStep = 60, kSlowStep = 250;

std::vector<int> NumbersIn(const std::string& line) {
  std::vector<int> numbers;
  for (size_t i = 0; i < line.size();) {
    if (!std::isdigit(static_cast<unsigned char>(line[i]))) {
      ++i;
      continue;
    }
    int n = 0;
    while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) n = n * 10 + (line[i++] - '0');
    numbers.push_back(n);
  }
  return numbers;
}

// Scripts the menu step by step and checks, at the steps it is told to, what is on the
// screen and in the heap; a failure is counted and its first occurrence kept.
class Soak {
 public:
  explicit Soak(support::Session& s) : s_(s) {}

  void Key(const char* name, int64_t step = kStep) {
    s_.host.Key(at_, *support::ParseKey(name));
    at_ += step;
  }
  void Click(int column, int row) {
    s_.host.Click(at_, column, row);
    at_ += kSlowStep;
  }
  // The menu is up with `item` highlighted: the screen as it first was with that item
  // highlighted, and the heap as it was when the menu first showed.
  void ExpectMenu(int item, int cycle) {
    s_.host.Call(at_, [this, item, cycle](pc::Pc& pc) {
      const pc::Frame seen = FrameUnderPointer(pc);
      const auto [reference, first] = menus_.try_emplace(item, seen);
      if (const auto same = SameCellsAndCursor(reference->second, seen); !first && !same)
        Fail(cycle, std::string("the menu screen differs: ") + same.message());
      const std::array<uint32_t, 2> heap = {pc.GetHeap().MemAvail(), pc.GetHeap().MaxAvail()};
      if (!heapAtMenu_) heapAtMenu_ = heap;
      if (heap != *heapAtMenu_)
        Fail(cycle, "heap " + std::to_string(heap[0]) + "/" + std::to_string(heap[1]) + " instead of " +
                        std::to_string((*heapAtMenu_)[0]) + "/" + std::to_string((*heapAtMenu_)[1]));
    });
    at_ += kStep;
  }
  void ExpectShows(const std::string& mark, int cycle) {
    s_.host.Call(at_, [this, mark, cycle](pc::Pc& pc) {
      if (Picture(pc, 1, 1, 80, 25).find(mark) == std::string::npos) Fail(cycle, "no \"" + mark + "\" on the screen");
    });
    at_ += kStep;
  }
  // The picks window is up: its numbers line holds six distinct ascending numbers 1..49.
  void ExpectPicks(int cycle) {
    s_.host.Call(at_, [this, cycle](pc::Pc& pc) {
      if (Picture(pc, 16, 10, 64, 10).find(support::Mark("picks").text) == std::string::npos) {
        Fail(cycle, "no picks window");
        return;
      }
      const std::string line = Picture(pc, 16, 15, 64, 15);
      const std::vector<int> n = NumbersIn(line);
      bool good = n.size() == 6 && n.front() >= 1 && n.back() <= 49;
      for (size_t i = 1; good && i < n.size(); ++i) good = n[i - 1] < n[i];
      if (!good) Fail(cycle, "a bad draw: " + line);
      for (const int number : n)
        if (number >= 1 && number <= 49) ++drawn_[static_cast<size_t>(number)];
      ++draws_;
    });
    at_ += kStep;
  }

  int failures = 0;
  std::string firstFailure;
  int draws() const { return draws_; }
  const std::array<int, 50>& drawn() const { return drawn_; }
  size_t menuPictures() const { return menus_.size(); }

 private:
  void Fail(int cycle, const std::string& what) {
    if (failures++ == 0) firstFailure = "cycle " + std::to_string(cycle) + ": " + what;
  }

  support::Session& s_;
  int64_t at_ = 500;  // the menu is up by then
  std::map<int, pc::Frame> menus_;
  std::optional<std::array<uint32_t, 2>> heapAtMenu_;
  int draws_ = 0;
  std::array<int, 50> drawn_{};
};

enum Item { kAbout, kPickEm, kQuit };

// One run of the menu: Pick 'Em over and over, its window put away by Enter, Esc or its close
// box in turn, and every tenth time the about box (closed by Enter or its OK button) and the
// exit prompt (cancelled by Esc or its Cancel button). The menu, the title screen under it and
// the heap must come back exactly each time.
TEST(Soak, ThousandsOfDrawsAndDialogsLeaveTheScreenAndTheHeapAsTheyWere) {
  support::Session s;
  s.host.KeepFrames(false);
  StartUp();
  TitleScreen();
  Random.Seed(20240601);
  QuitRequested = false;
  const pc::Frame title = FrameUnderPointer(s.pc);
  const uint32_t heapBefore = s.pc.GetHeap().MemAvail();

  Soak soak(s);
  soak.ExpectMenu(kAbout, -1);
  soak.Key("Down");
  soak.ExpectMenu(kPickEm, -1);
  int dialogs = 0;
  for (int cycle = 0; cycle < kPickCycles; ++cycle) {
    soak.Key("Enter");
    soak.ExpectPicks(cycle);
    switch (cycle % 3) {
      case 0: soak.Key("Enter"); break;
      case 1: soak.Key("Esc"); break;
      default: soak.Click(18, 10); break;  // the close box
    }
    soak.ExpectMenu(kPickEm, cycle);
    if (cycle % (kPickCycles / kDialogCycles) != 0) continue;
    const bool byMouse = dialogs++ % 2 == 1;
    soak.Key("Up");
    soak.ExpectMenu(kAbout, cycle);
    soak.Key("Enter");
    soak.ExpectShows(std::string(support::Mark("about").text), cycle);
    byMouse ? soak.Click(38, 16) : soak.Key("Enter", kSlowStep);
    soak.ExpectMenu(kAbout, cycle);
    soak.Key("Down");
    soak.Key("Down");
    soak.Key("Enter");
    soak.ExpectShows(std::string(support::Mark("exit").text), cycle);
    byMouse ? soak.Click(46, 13) : soak.Key("Esc", kSlowStep);
    soak.ExpectMenu(kQuit, cycle);
    soak.Key("Up");
    soak.ExpectMenu(kPickEm, cycle);
  }
  soak.Key("Down");
  soak.Key("Enter");
  soak.Key("Enter");  // Exit

  const auto result = s.Run(MainMenu);
  EXPECT_FALSE(result.stalled);
  EXPECT_TRUE(QuitRequested);
  EXPECT_EQ(soak.failures, 0) << soak.firstFailure;
  EXPECT_EQ(soak.draws(), kPickCycles);
  EXPECT_EQ(dialogs, kDialogCycles);
  EXPECT_EQ(soak.menuPictures(), 3u);
  for (int number = 1; number <= 49; ++number) EXPECT_GT(soak.drawn()[static_cast<size_t>(number)], 0) << number;
  EXPECT_TRUE(SameCellsAndCursor(title, FrameUnderPointer(s.pc)));
  EXPECT_EQ(s.pc.GetHeap().MemAvail(), heapBefore);
  QuitRequested = false;
}

}  // namespace
