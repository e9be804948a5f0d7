/*
 * Keeps the pointer's place, buttons and counters, which the host changes through MoveTo and
 * SetButtons and the program reads through Call. Positions are virtual pixels, eight to a cell
 * either way. The pointer is the text cell itself recoloured, so Draw saves the cell and Erase
 * puts it back; whatever moves the pointer must erase it first. The polling functions answer
 * whether they told anything new.
 */
#include "pc/ints/mouse_driver.h"

#include <algorithm>

#include "pc/memory.h"

namespace pc {

namespace {
constexpr uint16_t kScreenMask = 0x77FF;
constexpr uint16_t kCursorMask = 0x7700;
}  // namespace

void MouseDriver::Clamp(const Place& place) {
  // The mask snaps down to a cell's corner: with 80 columns, x = 639 becomes 632.
  x_ = std::clamp(x_, 0, place.columns * 8 - 1) & ~7;
  y_ = std::clamp(y_, 0, place.rows * 8 - 1) & ~7;
}

void MouseDriver::Draw(const Place& place) {
  // Drawing twice would save the pointer's own colours as the cell beneath.
  if (drawn_ || hideCounter_ < 0) return;
  const int column = x_ / 8, row = y_ / 8;
  drawnAt_ = Memory::Linear(place.segment, static_cast<uint16_t>((row * place.columns + column) * 2));
  uint8_t* cell = memory_.AtLinear(drawnAt_);
  savedCell_ = static_cast<uint16_t>(cell[0] | (memory_.AtLinear(drawnAt_ + 1)[0] << 8));
  // The character stays and the colours flip: 0x1F41 is masked to 0x1741, then becomes 0x6041.
  const uint16_t shown = static_cast<uint16_t>((savedCell_ & kScreenMask) ^ kCursorMask);
  memory_.AtLinear(drawnAt_)[0] = static_cast<uint8_t>(shown);
  memory_.AtLinear(drawnAt_ + 1)[0] = static_cast<uint8_t>(shown >> 8);
  drawn_ = true;
}

void MouseDriver::Erase() {
  if (!drawn_) return;
  memory_.AtLinear(drawnAt_)[0] = static_cast<uint8_t>(savedCell_);
  memory_.AtLinear(drawnAt_ + 1)[0] = static_cast<uint8_t>(savedCell_ >> 8);
  drawn_ = false;
}

void MouseDriver::Reset(const Place& place) {
  Erase();
  hideCounter_ = -1;
  x_ = place.columns * 8 / 2;
  y_ = place.rows * 8 / 2;
  Clamp(place);
  presses_ = {};
  releases_ = {};
  pressX_ = pressY_ = releaseX_ = releaseY_ = {};
}

bool MouseDriver::Call(Regs& r, const Place& place) {
  switch (r.ax) {
    case 0x0000:
      Reset(place);
      r.ax = 0xFFFF;
      r.bx = static_cast<uint16_t>(buttons_);
      return true;
    case 0x0001:
      // Hides nest, two needing two shows, but extra shows are not banked: the counter stops at 0.
      if (hideCounter_ < 0) ++hideCounter_;
      Draw(place);
      return true;
    case 0x0002:
      Erase();
      --hideCounter_;
      return true;
    case 0x0003: return Status(r);
    case 0x0005:
    case 0x0006: return ButtonCount(r);
    default: return false;
  }
}

bool MouseDriver::Status(Regs& r) {
  r.bx = down_;
  buttonsSeen_ = true;
  r.cx = static_cast<uint16_t>(x_);
  r.dx = static_cast<uint16_t>(y_);
  // The reported values start at -1, so the first status call is always news.
  const bool news = x_ != reportedX_ || y_ != reportedY_ || down_ != reportedDown_;
  reportedX_ = x_;
  reportedY_ = y_;
  reportedDown_ = down_;
  return news;
}

// Functions 5 (presses) and 6 (releases) of button BX: the count since the last call, and where
// the last one was.
bool MouseDriver::ButtonCount(Regs& r) {
  // Read before AX is overwritten with the button state.
  const bool press = r.ax == 0x0005;
  const unsigned b = r.bx;
  r.ax = down_;
  buttonsSeen_ = true;
  if (b >= static_cast<unsigned>(buttons_) || b > 2) {
    r.bx = r.cx = r.dx = 0;
    return false;
  }
  auto& count = press ? presses_[b] : releases_[b];
  r.bx = count;
  r.cx = press ? pressX_[b] : releaseX_[b];
  r.dx = press ? pressY_[b] : releaseY_[b];
  const bool news = count != 0;
  count = 0;
  return news;
}

void MouseDriver::MoveTo(int x, int y, const Place& place) {
  const bool wasDrawn = drawn_;
  Erase();
  x_ = x;
  y_ = y;
  Clamp(place);
  if (wasDrawn) Draw(place);
}

void MouseDriver::SetButtons(uint8_t mask, const Place& place) {
  (void)place;
  // Drops buttons this mouse lacks: with two, a mask of 7 becomes 3.
  mask = static_cast<uint8_t>(mask & ((1u << buttons_) - 1));
  for (unsigned b = 0; b < 3; ++b) {
    const uint8_t bit = static_cast<uint8_t>(1u << b);
    // Only changes count, so a held button adds one press however often the host repeats the mask.
    if ((mask & bit) && !(down_ & bit)) {
      ++presses_[b];
      pressX_[b] = static_cast<uint16_t>(x_);
      pressY_[b] = static_cast<uint16_t>(y_);
    } else if (!(mask & bit) && (down_ & bit)) {
      ++releases_[b];
      releaseX_[b] = static_cast<uint16_t>(x_);
      releaseY_[b] = static_cast<uint16_t>(y_);
    }
  }
  if (mask != down_) buttonsSeen_ = false;
  down_ = mask;
}

}  // namespace pc
