/*
 * Runs a machine on virtual time: scripted events wait in a map sorted by time, and Wait moves the
 * clock straight to the next event or deadline, then applies what is due. Frames and tones are
 * recorded only when they differ from the last one kept.
 */
#include "host/headless/headless_host.h"

namespace headless {

void HeadlessHost::Add(int64_t atMs, std::function<void(pc::Pc&)> apply) {
  const int64_t at = atMs * 1000;
  script_.emplace(at, Event{std::move(apply)});
  lastEventAt_ = std::max(lastEventAt_, at);
}

void HeadlessHost::Key(int64_t atMs, pc::BiosKey key) {
  Add(atMs, [key](pc::Pc& pc) { pc.PushKey(key); });
}

void HeadlessHost::MouseMove(int64_t atMs, int column, int row) {
  // Cells are 1-based and 8 units wide, so column 11 becomes x = 80.
  Add(atMs, [column, row](pc::Pc& pc) { pc.MouseMoveTo((column - 1) * 8, (row - 1) * 8); });
}

void HeadlessHost::MouseButtons(int64_t atMs, uint8_t mask) {
  Add(atMs, [mask](pc::Pc& pc) { pc.MouseButtons(mask); });
}

void HeadlessHost::Click(int64_t atMs, int column, int row, int holdMs) {
  MouseMove(atMs, column, row);
  MouseButtons(atMs, pc::mouse_button::kLeft);
  MouseButtons(atMs + holdMs, 0);
}

void HeadlessHost::Call(int64_t atMs, std::function<void(pc::Pc&)> action) { Add(atMs, std::move(action)); }

void HeadlessHost::DeliverDue(pc::Pc& pc) {
  while (!script_.empty() && script_.begin()->first <= now_) {
    // The event leaves the script before it runs, so an action may add further events without
    // disturbing this loop.
    auto apply = std::move(script_.begin()->second.apply);
    script_.erase(script_.begin());
    apply(pc);
  }
}

void HeadlessHost::Wait(pc::MachinePort& port, int64_t deadline) {
  // The test host scripts the whole machine, whose insides its tests look into.
  auto& pc = dynamic_cast<pc::Pc&>(port);
  // With the script empty, an endless wait stalls at once, a finite one when the clock is settle_
  // microseconds past the last event.
  if (script_.empty() && (deadline == pc::kForever || now_ >= lastEventAt_ + settle_)) throw Stalled{now_};
  int64_t next = deadline;
  if (!script_.empty()) next = std::min(next, script_.begin()->first);
  if (next == pc::kForever) throw Stalled{now_};
  // A deadline already past leaves the clock where it is.
  now_ = std::max(now_, next);
  DeliverDue(pc);
}

void HeadlessHost::Present(const pc::Frame& frame) {
  if (!keepFrames_) return;
  if (!frames_.empty() && frames_.back().frame == frame) return;
  frames_.push_back({now_, frame});
}

void HeadlessHost::Speaker(int64_t at, double hertz) {
  if (!speaker_.empty() && speaker_.back().hertz == hertz) return;
  speaker_.push_back({at, hertz});
}

}  // namespace headless
