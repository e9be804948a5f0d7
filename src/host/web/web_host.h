#pragma once
// The PC in a web page: its screen drawn on the page's canvas as a VGA draws it, its keyboard
// and mouse from the page's events, its speaker through the page's sound, its clock the page's.
// A wait gives the browser control until the next event or deadline.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/vga/cp437_font.h"
#include "host/vga/desktop_keyboard.h"
#include "host/vga/vga_picture.h"
#include "host/web/page.h"
#include "host/web/screen_news.h"
#include "pc/seam/host.h"

namespace web {

class WebHost : public pc::Host {
 public:
  WebHost(Page& page, const host::Cp437Font& font, bool mouse, bool sound);

  // The program's clock: still until its first wait, then the page's. The time the page takes
  // to load and start it is none of the program's, so that a time of day set at the start is
  // the one its first reading of the clock gets, however slow the network or the machine.
  int64_t Now() override { return origin_ ? page_.Now() - *origin_ : 0; }
  void Wait(pc::MachinePort& pc, int64_t deadline) override;
  // After the program's end: its last screen stays, blinking as a VGA does, and read out.
  void KeepShowing(int64_t until);
  // Tells the end at once, after what the last screen brought, so that it is the last news.
  void TellEnd(const std::string& message);
  void Present(const pc::Frame& frame) override;
  void Speaker(int64_t at, double hertz) override;
  void StandardOutput(std::string_view text) override { output_.append(text); }

  const std::string& Output() const { return output_; }

 private:
  // Answers whether the event was input for the PC.
  bool Handle(pc::MachinePort& pc, const PageEvent& event);
  void HandleKey(pc::MachinePort& pc, const PageEvent& event);
  void StartClock();
  // Brings the picture and what is read out up to `now`; answers when the page next has
  // something to show, `until` at the latest.
  int64_t Show(int64_t now, int64_t until);
  // The blink's time for a picture at `now`: with reduced motion, its phase with everything shown.
  int64_t ShownAt(int64_t now) const { return page_.ReducedMotion() ? 0 : now; }
  void Draw(int64_t shownAt);
  // Reads the screen out, with `last` after its news.
  void ReadOut(std::string_view last = "");

  Page& page_;
  const host::Cp437Font& font_;
  bool mouse_;
  bool sound_;
  host::DesktopKeyboard keyboard_;
  uint8_t buttons_ = 0;
  std::optional<bool> desktopPointerShown_;
  std::optional<int64_t> origin_;  // the page's time at the program's first wait
  // Where the page last put the mouse, in the driver's cells.
  Cell mouseCell_;
  // The screen as last read out, and where the PC's pointer stood on it and stands now.
  std::vector<pc::Frame> told_;
  std::string lastNews_;
  std::optional<Cell> toldPointer_;
  std::optional<Cell> pointer_;
  bool unread_ = false;
  int64_t changedAt_ = 0;
  host::VgaPicture picture_;
  std::vector<uint8_t> rgba_;
  std::string output_;
};

}  // namespace web
