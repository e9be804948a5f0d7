#pragma once
// The page in the browser, through the script that runs it (site/numora_page.js): a wait gives
// the browser control through the compiler's asyncify, until an event or a timer wakes it.
#include <optional>
#include <string>

#include "host/web/page.h"

namespace web {

class BrowserPage : public Page {
 public:
  int64_t Now() override;
  std::vector<PageEvent> WaitForEvents(int64_t deadline) override;
  void ShowPicture(const uint8_t* rgba, int width, int height, std::string_view text) override;
  void ReadOut(std::string_view screen, std::string_view news) override;
  bool ReducedMotion() override;
  void ShowDesktopPointer(bool shown) override;
  void Tone(int64_t at, double hertz) override;

  // Whether the program may sound at all (not with ?mute): the page then says how to turn it on.
  void WantSound(bool wanted);
  // location.search; nothing when it is too long to be options.
  std::optional<std::string> Query();
  // The end: the picture stays as the PC left it; `message` (a fatal error's line) is shown
  // under it, with a way to run again.
  void ShowEnd(int status, const std::string& message);
  // Why the address keeps the program from starting, with a way to start it without options.
  void ShowAddressError(const std::string& message);
};

}  // namespace web
