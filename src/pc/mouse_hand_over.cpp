/*
 * Points the int 33h vector at what the mouse kind calls for, creates the driver for the two- and
 * three-button kinds, and passes the host's moves and buttons on to it. A change that must wait
 * joins pending_, and HandOnPending later gives the driver one queued change per call. With no
 * driver, host calls do nothing.
 */
#include "pc/mouse_hand_over.h"

namespace pc {

namespace {

constexpr uint16_t kDriverSegment = 0xC800;
constexpr uint16_t kIretSegment = 0xF000;
constexpr uint16_t kIretOffset = 0xFF53;

}  // namespace

MouseHandOver::MouseHandOver(Memory& memory, const VideoBios& video, MouseKind kind) : video_(video) {
  switch (kind) {
    case MouseKind::None: break;
    case MouseKind::IretVector:
      memory.SetWord(0, kMouseVectorOffset, kIretOffset);
      memory.SetWord(0, kMouseVectorOffset + 2, kIretSegment);
      memory.SetByte(kIretSegment, kIretOffset, 0xCF);
      break;
    case MouseKind::TwoButtons:
    case MouseKind::ThreeButtons:
      memory.SetWord(0, kMouseVectorOffset, 0x0010);
      memory.SetWord(0, kMouseVectorOffset + 2, kDriverSegment);
      memory.SetByte(kDriverSegment, 0x0010, 0xEB);  // the driver's entry: a jump, not an IRET
      driver_ = std::make_unique<MouseDriver>(memory, kind == MouseKind::ThreeButtons ? 3 : 2);
      break;
  }
}

void MouseHandOver::ModeSet() {
  if (driver_) driver_->MoveTo(driver_->X(), driver_->Y(), Place());
}

void MouseHandOver::MoveTo(int x, int y, bool programPolls) {
  if (!driver_) return;
  if (ChangeMustWait(programPolls))
    pending_.Move(x, y, pending_.LastButtons(driver_->Down()));
  else
    driver_->MoveTo(x, y, Place());
}

void MouseHandOver::Buttons(uint8_t mask, bool programPolls) {
  // The mask is compared with the last one queued, not the driver's: with a press (1) queued and
  // the driver still at 0, a release to 0 is a real change.
  if (!driver_ || mask == pending_.LastButtons(driver_->Down())) return;
  if (!ChangeMustWait(programPolls)) {
    driver_->SetButtons(mask, Place());
    return;
  }
  pending_.Buttons(driver_->X(), driver_->Y(), mask);
  // The 65th queued change pushes the oldest to the driver at once, seen or not.
  if (pending_.Size() > PendingMouse::kMost) Apply(pending_.Take());
}

void MouseHandOver::Apply(const PendingMouse::Change& change) {
  driver_->MoveTo(change.x, change.y, Place());
  driver_->SetButtons(change.buttons, Place());
}

bool MouseHandOver::HandOnPending(bool programPolls) {
  if (!driver_ || pending_.Empty() || ButtonChangeUnseen(programPolls)) return false;
  Apply(pending_.Take());
  return true;
}

}  // namespace pc
