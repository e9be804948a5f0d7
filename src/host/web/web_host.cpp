#include "host/web/web_host.h"

#include <algorithm>

#include "host/text/cp437.h"
#include "host/vga/screen_geometry.h"
#include "host/web/key_codes.h"
#include "host/web/readable_screen.h"
#include "pc/seam/machine_port.h"

namespace web {
namespace {

// A page with nothing to do still looks at the clock this often, so that a wait's arithmetic
// stays small.
constexpr int64_t kLongestWaitUs = 60'000'000;
// The screen is read out once it has stood this long: a menu's highlight as it stops, not each
// step of a fade, and a screen with the box that opens on it a quarter second later.
constexpr int64_t kSettleUs = 500'000;
// Screens a closing box may uncover words of: enough for boxes over boxes.
constexpr size_t kScreensKept = 16;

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

void WebHost::StartClock() {
  if (!origin_) origin_ = page_.Now();
}

void WebHost::Wait(pc::MachinePort& pc, int64_t deadline) {
  StartClock();
  // The PC draws its own pointer in the text; the desktop's arrow over it would be a second one.
  const bool drawn = mouse_ && pc.MousePointerDrawn();
  if (desktopPointerShown_ != !drawn) page_.ShowDesktopPointer(*(desktopPointerShown_ = !drawn));
  pointer_ = drawn ? std::optional<Cell>(mouseCell_) : std::nullopt;
  for (;;) {
    const int64_t now = Now();
    const int64_t wake = Show(now, deadline);
    if (now >= deadline) return;
    bool input = false;
    for (const PageEvent& event : page_.WaitForEvents(wake + *origin_)) input = Handle(pc, event) || input;
    if (input) return;
  }
}

void WebHost::KeepShowing(int64_t until) {
  StartClock();
  for (;;) {
    const int64_t now = Now();
    const int64_t wake = Show(now, until);
    if (now >= until) return;
    page_.WaitForEvents(wake + *origin_);  // nothing is input any more
  }
}

int64_t WebHost::Show(int64_t now, int64_t until) {
  const bool steady = page_.ReducedMotion();
  const int64_t shownAt = ShownAt(now);
  if (picture_.BlinkChanged(shownAt)) Draw(shownAt);
  if (unread_ && now >= changedAt_ + kSettleUs) ReadOut();
  int64_t wake = std::min(until, now + kLongestWaitUs);
  if (!steady) wake = picture_.NextChange(now, wake);
  if (unread_) wake = std::min(wake, changedAt_ + kSettleUs);
  return wake;
}

void WebHost::ReadOut(std::string_view last) {
  std::string news(last);
  if (picture_.Has()) {
    const pc::Frame& frame = picture_.Frame();
    std::vector<Cell> ignored;
    for (const auto& cell : {toldPointer_, pointer_})
      if (cell) ignored.push_back(*cell);
    std::string screenNews = unread_ ? ScreenNews(told_, frame, ignored, last.empty()) : "";
    // The same words again (a window moved, nothing else) are no news.
    if (screenNews == lastNews_) screenNews.clear();
    if (!screenNews.empty()) lastNews_ = screenNews;
    news = screenNews + news;
    page_.ReadOut(ReadableScreen(frame), news);
    if (told_.size() == kScreensKept) told_.erase(told_.begin());
    told_.push_back(frame);
  } else {
    page_.ReadOut("", news);
  }
  toldPointer_ = pointer_;
  unread_ = false;
}

void WebHost::TellEnd(const std::string& message) { ReadOut(message + '\n'); }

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
      mouseCell_ = {at.x / 8, at.y / 8};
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
  if (!picture_.Take(frame)) return;
  Draw(ShownAt(Now()));
  unread_ = true;
  changedAt_ = Now();
}

void WebHost::Speaker(int64_t at, double hertz) {
  if (sound_) page_.Tone(at, hertz);
}

void WebHost::Draw(int64_t shownAt) {
  const host::Image image = picture_.Draw(font_, shownAt);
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
