#pragma once
// What the web host needs of the page it runs in: its clock, its input events, its canvas, its
// sound, and its desktop pointer. The browser's page is browser_page.cpp; tests have their own.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace web {

struct PageEvent {
  // Numbered here for numora_page.js too: the build writes them into page_event_kinds.js.
  enum class Kind { kKeyDown = 0, kKeyUp = 1, kPointer = 2, kFocusLost = 3 };
  Kind kind = Kind::kKeyDown;
  // Keys: KeyboardEvent.code, whether it is the browser's auto-repeat, and the lock states the
  // browser reports with it.
  std::string code;
  bool repeat = false;
  bool capsLock = false;
  bool numLock = false;
  bool scrollLock = false;
  // The pointer: where it is in the canvas's own pixels (the VGA picture's, 720x400 for 80x25),
  // and its buttons as PointerEvent.buttons has them (1 left, 2 right, 4 middle, as the driver).
  int x = 0;
  int y = 0;
  int buttons = 0;
};

class Page {
 public:
  virtual ~Page() = default;
  // Microseconds on the page's clock, which stands still while the page is hidden. Its origin is
  // the page's; the host counts from the program's first wait.
  virtual int64_t Now() = 0;
  // Gives the browser control until an event comes or the clock reaches `deadline`; answers the
  // events that came, in order (none when the deadline came first).
  virtual std::vector<PageEvent> WaitForEvents(int64_t deadline) = 0;
  // The picture, `width` x `height` RGBA pixels, and the screen's text, a line a row (UTF-8).
  virtual void ShowPicture(const uint8_t* rgba, int width, int height, std::string_view text) = 0;
  // For assistive technology, once the screen has settled: its words, and what changed since the
  // last time (empty when nothing worth telling did).
  virtual void ReadOut(std::string_view screen, std::string_view news) = 0;
  // Whether the person asks for less motion: the blink then stands still, shown.
  virtual bool ReducedMotion() = 0;
  // Whether the desktop's pointer shows over the canvas (not while the PC draws its own).
  virtual void ShowDesktopPointer(bool shown) = 0;
  // The speaker: `hertz` (0: off) from `at` on the page's clock.
  virtual void Tone(int64_t at, double hertz) = 0;
};

}  // namespace web
