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
#include "pc/host.h"

namespace web {

class WebHost : public pc::Host {
 public:
  WebHost(Page& page, const host::Cp437Font& font, bool mouse, bool sound);

  int64_t Now() override { return page_.Now(); }
  void Wait(pc::MachinePort& pc, int64_t deadline) override;
  void Present(const pc::Frame& frame) override;
  void Speaker(int64_t at, double hertz) override;
  void StandardOutput(std::string_view text) override { output_.append(text); }

  const std::string& Output() const { return output_; }

 private:
  // Answers whether the event was input for the PC.
  bool Handle(pc::MachinePort& pc, const PageEvent& event);
  void HandleKey(pc::MachinePort& pc, const PageEvent& event);
  void Draw();

  Page& page_;
  const host::Cp437Font& font_;
  bool mouse_;
  bool sound_;
  host::DesktopKeyboard keyboard_;
  uint8_t buttons_ = 0;
  std::optional<bool> desktopPointerShown_;
  host::VgaPicture picture_;
  std::vector<uint8_t> rgba_;
  std::string output_;
};

}  // namespace web
