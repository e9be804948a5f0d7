#include "host/web/web_host.h"

#include <algorithm>

#include "host/text/cp437.h"
#include "host/vga/screen_geometry.h"
#include "host/web/key_codes.h"
#include "pc/machine_port.h"

namespace web {
namespace {

// A page with nothing to do still looks at the clock this often, so that a wait's arithmetic
// stays small.
constexpr int64_t kLongestWaitUs = 60'000'000;

std::string ScreenText(const pc::Frame& frame) {
  std::string text;
  for (int row = 0; row < frame.rows; ++row) {
    for (int column = 0; column < frame.columns; ++column) text += host::Cp437ToUtf8(frame.Char(column, row));
    text += '\n';
  }
  return text;
}

}  // namespace

WebHost::WebHost(Page& page, const host::Cp437Font& font, bool mouse, bool sound)
    : page_(page), font_(font), mouse_(mouse), sound_(sound) {}

void WebHost::Wait(pc::MachinePort& pc, int64_t deadline) {
  // The PC draws its own pointer in the text; the desktop's arrow over it would be a second one.
  const bool desktopPointer = !(mouse_ && pc.MousePointerDrawn());
  if (desktopPointerShown_ != desktopPointer) page_.ShowDesktopPointer(*(desktopPointerShown_ = desktopPointer));
  for (;;) {
    const int64_t now = Now();
    if (picture_.BlinkChanged(now)) Draw();
    if (now >= deadline) return;
    const int64_t wake = picture_.NextChange(now, std::min(deadline, now + kLongestWaitUs));
    bool input = false;
    for (const PageEvent& event : page_.WaitForEvents(wake)) input = Handle(pc, event) || input;
    if (input) return;
  }
}

bool WebHost::Handle(pc::MachinePort& pc, const PageEvent& event) {
  switch (event.kind) {
    case PageEvent::Kind::kKeyDown:
    case PageEvent::Kind::kKeyUp: HandleKey(pc, event); return true;
    case PageEvent::Kind::kPointer: {
      if (!mouse_) return false;
      const int columns = picture_.Has() ? picture_.Frame().columns : 80;
      const int rows = picture_.Has() ? picture_.Frame().rows : 25;
      const host::Placement picture{1, 0, 0, columns * host::kCellWidth, rows * host::kCellHeight};
      const host::DriverPoint at = host::DriverPointAt(picture, columns, rows, event.x, event.y);
      pc.MouseMoveTo(at.x, at.y);
      const auto buttons = static_cast<uint8_t>(
          event.buttons & (pc::mouse_button::kLeft | pc::mouse_button::kRight | pc::mouse_button::kMiddle));
      if (buttons != buttons_) pc.MouseButtons(buttons_ = buttons);
      return true;
    }
    case PageEvent::Kind::kFocusLost:
      // Keys and buttons let go elsewhere never reach the page: count them as let go now.
      keyboard_.ReleaseAll();
      pc.SetShiftFlags(keyboard_.ShiftFlags());
      if (buttons_ != 0) pc.MouseButtons(buttons_ = 0);
      return true;
  }
  return false;
}

void WebHost::HandleKey(pc::MachinePort& pc, const PageEvent& event) {
  const host::KeyPosition key = PositionOfCode(event.code);
  // The browser tells the lock states with every key; a lock key's own event is the toggle.
  if (!host::IsLockKey(key)) keyboard_.SetLocks(event.capsLock, event.numLock, event.scrollLock);
  const std::optional<pc::BiosKey> bios =
      event.kind == PageEvent::Kind::kKeyDown ? keyboard_.Press(key, event.repeat) : keyboard_.Release(key);
  pc.SetShiftFlags(keyboard_.ShiftFlags());
  if (bios) pc.PushKey(*bios);
}

void WebHost::Present(const pc::Frame& frame) {
  if (picture_.Take(frame)) Draw();
}

void WebHost::Speaker(int64_t at, double hertz) {
  if (sound_) page_.Tone(at, hertz);
}

void WebHost::Draw() {
  const host::Image image = picture_.Draw(font_, Now());
  rgba_.resize(static_cast<size_t>(image.width * image.height * 4));
  for (size_t from = 0, to = 0; from < image.rgb.size(); from += 3, to += 4) {
    rgba_[to] = image.rgb[from];
    rgba_[to + 1] = image.rgb[from + 1];
    rgba_[to + 2] = image.rgb[from + 2];
    rgba_[to + 3] = 0xFF;
  }
  page_.ShowPicture(rgba_.data(), image.width, image.height, ScreenText(picture_.Frame()));
}

}  // namespace web
