#include "pc/pc.h"

#include "pc/byte_hash.h"

#include <algorithm>
#include <stdexcept>

namespace pc {

namespace {

constexpr int64_t kTimerHz = 1193182;
constexpr int64_t kTickDivisor = 65536;
constexpr uint32_t kTicksPerDay = 1573040;
// A delay that starts within this time of the previous one's end, with no other wait between,
// continues its timeline.
constexpr int64_t kTimelineSlack = 50'000;
static_assert(kTimelineSlack <= kSpeakerStampLag, "tones are stamped on the timeline within its slack");

constexpr uint16_t kDriverSegment = 0xC800;
constexpr uint16_t kIretSegment = 0xF000;
constexpr uint16_t kIretOffset = 0xFF53;

Pc* current = nullptr;

uint16_t EquipmentWord(Adapter adapter) {
  uint16_t video = 0x00;  // EGA and VGA carry their own BIOS
  if (adapter == Adapter::Cga || adapter == Adapter::McgaColour || adapter == Adapter::McgaMono) video = 0x20;
  if (adapter == Adapter::Mda) video = 0x30;
  return static_cast<uint16_t>(0x0041 | video);  // diskettes present (bit 0), two drives (bits 7-6 = 01)
}

}  // namespace

Pc& Machine() {
  if (current == nullptr) throw std::logic_error("no PC is running");
  return *current;
}
void SetMachine(Pc* pc) { current = pc; }

Pc::Pc(const MachineConfig& config, Host& host)
    : config_(config),
      host_(host),
      video_(memory_, config),
      heapMemory_(config.heapBytes),
      idle_([this] { return ScreenHash(); }, [this] { return HeapHash(); }) {
  heap_.AddRange(heapMemory_.data(), static_cast<uint32_t>(heapMemory_.size()));
  memory_.SetWord(bda::kSegment, bda::kEquipment, EquipmentWord(config.adapter));
  switch (config.mouse) {
    case MouseKind::None: break;
    case MouseKind::IretVector:
      memory_.SetWord(0, kMouseVectorOffset, kIretOffset);
      memory_.SetWord(0, kMouseVectorOffset + 2, kIretSegment);
      memory_.SetByte(kIretSegment, kIretOffset, 0xCF);
      break;
    case MouseKind::TwoButtons:
    case MouseKind::ThreeButtons:
      memory_.SetWord(0, kMouseVectorOffset, 0x0010);
      memory_.SetWord(0, kMouseVectorOffset + 2, kDriverSegment);
      memory_.SetByte(kDriverSegment, 0x0010, 0xEB);  // the driver's entry: a jump, not an IRET
      mouse_ = std::make_unique<MouseDriver>(memory_, config.mouse == MouseKind::ThreeButtons ? 3 : 2);
      break;
  }
  if (config.multitasker) memory_.Alias(config.multitaskerBufferSegment, video_.TextSegment(), 80 * 50 * 2);
  UpdateTimeFields();
}

// Drawing off the screen changes only the blocks in use.
uint64_t Pc::HeapHash() const {
  uint64_t hash = kByteHashStart;
  heap_.ForEachTaken([&hash](const uint8_t* block, uint32_t size) { hash = HashBytes(block, size, hash); });
  return hash;
}

MouseDriver::Place Pc::MousePlace() const { return {video_.TextSegment(), video_.Columns(), video_.Rows()}; }

void Pc::Intr(uint8_t number, Regs& r) {
  switch (number) {
    case 0x10:
      video_.Call(r);
      if (r.ah() == 0x00 && mouse_) mouse_->MoveTo(mouse_->X(), mouse_->Y(), MousePlace());
      break;
    case 0x11: r.ax = memory_.Word(bda::kSegment, bda::kEquipment); break;
    case 0x16: KeyboardService(r); break;
    case 0x21: DosService(r); break;
    case 0x2F:
      if (r.ax == 0x2B01 && r.cx == 0x4445 && r.dx == 0x5351) {
        // Plain DOS leaves AL as it was (01h), which the program too takes for a multitasker.
        if (config_.multitasker) {
          r.ax = 0x0000;
          r.bx = 0x0200;  // version 2.00
        }
      }
      break;
    case 0x33:
      if (mouse_) NotePoll(mouse_->Call(r, MousePlace()), PollKind::kMouse);
      break;
    default: break;
  }
}

void Pc::KeyboardService(Regs& r) {
  switch (r.ah()) {
    case 0x00:
      clockBackoff_.Activity();
      while (keyboard_.Empty()) WaitUntil(kForever);
      {
        const BiosKey key = keyboard_.Pop();
        if (!liveShiftFlags_) memory_.SetByte(bda::kSegment, bda::kShiftFlags, key.shiftFlags);
        r.ax = key.code;
      }
      break;
    case 0x01:
      if (keyboard_.Empty()) {
        r.set_zf(true);
        NotePoll(false, PollKind::kKeyboard);
      } else {
        r.set_zf(false);
        r.ax = keyboard_.Front().code;
      }
      break;
    case 0x02: r.set_al(memory_.Byte(bda::kSegment, bda::kShiftFlags)); break;
    default: break;
  }
}

void Pc::DosService(Regs& r) {
  switch (r.ah()) {
    case 0x06:
      if (r.dl() != 0xFF) {
        console_.Write(std::string_view(reinterpret_cast<const char*>(&r.dx), 1));
        break;
      }
      if (dosPending_) {
        dosPending_ = false;
        r.set_al(dosPendingScan_);
        r.set_zf(false);
      } else if (keyboard_.Empty()) {
        r.set_al(0);
        r.set_zf(true);
        NotePoll(false, PollKind::kKeyboard);
      } else {
        const BiosKey key = keyboard_.Pop();
        if (!liveShiftFlags_) memory_.SetByte(bda::kSegment, bda::kShiftFlags, key.shiftFlags);
        r.set_al(static_cast<uint8_t>(key.code));
        r.set_zf(false);
        if ((key.code & 0xFF) == 0) {
          dosPending_ = true;
          dosPendingScan_ = static_cast<uint8_t>(key.code >> 8);
        }
      }
      break;
    case 0x2C: {
      // DOS keeps no clock of its own: it works the time out from the tick count, whose ticks
      // come at the PIT's nominal 1193180 Hz / 65536, so the hundredths step once a tick.
      const int64_t hundredths = static_cast<int64_t>(TickCount()) * 65536 * 100 / 1193180;
      const int64_t seconds = hundredths / 100;
      r.set_ch(static_cast<uint8_t>(seconds / 3600));
      r.set_cl(static_cast<uint8_t>(seconds / 60 % 60));
      r.set_dh(static_cast<uint8_t>(seconds % 60));
      r.set_dl(static_cast<uint8_t>(hundredths % 100));
      break;
    }
    default: break;
  }
}

void Pc::UpdateTimeFields() {
  const int64_t us = static_cast<int64_t>(config_.timeOfDayMs) * 1000 + Now();
  const int64_t total = us * kTimerHz / (kTickDivisor * 1'000'000);
  const int64_t startTotal = static_cast<int64_t>(config_.timeOfDayMs) * 1000 * kTimerHz / (kTickDivisor * 1'000'000);
  memory_.SetDword(bda::kSegment, bda::kTickCount, static_cast<uint32_t>(total % kTicksPerDay));
  if (total / kTicksPerDay > startTotal / kTicksPerDay) memory_.SetByte(bda::kSegment, bda::kMidnight, 1);
  uint8_t motor = 0;
  if (config_.motorRunning && (!config_.motorStopsAfterMs || Now() < int64_t{*config_.motorStopsAfterMs} * 1000))
    motor = 0x01;
  memory_.SetByte(bda::kSegment, bda::kMotorStatus, motor);
}

uint32_t Pc::TickCount() {
  UpdateTimeFields();
  return memory_.Dword(bda::kSegment, bda::kTickCount);
}

int64_t Pc::TickTimeAfter(int ticks) {
  const int64_t base = static_cast<int64_t>(config_.timeOfDayMs) * 1000;
  const int64_t total = (base + Now()) * kTimerHz / (kTickDivisor * 1'000'000);
  const int64_t next = ((total + ticks) * kTickDivisor * 1'000'000 + kTimerHz - 1) / kTimerHz;
  return next - base;
}

namespace {
bool IsTimedField(uint16_t segment, uint16_t offset) {
  const uint32_t linear = Memory::Linear(segment, offset);
  const uint32_t bdaBase = Memory::Linear(bda::kSegment, 0);
  return linear == bdaBase + bda::kMotorStatus ||
         (linear >= bdaBase + bda::kTickCount && linear <= bdaBase + bda::kMidnight);
}
}  // namespace

uint8_t Pc::PeekByte(uint16_t segment, uint16_t offset) {
  if (IsTimedField(segment, offset)) {
    UpdateTimeFields();
    const uint32_t ticks = memory_.Dword(bda::kSegment, bda::kTickCount);
    NotePoll(ticks != lastTickSeen_, PollKind::kClock);
    lastTickSeen_ = ticks;
  }
  return memory_.Byte(segment, offset);
}

uint16_t Pc::PeekWord(uint16_t segment, uint16_t offset) {
  const uint8_t low = PeekByte(segment, offset);
  return static_cast<uint16_t>(low | (memory_.Byte(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

uint32_t Pc::PeekDword(uint16_t segment, uint16_t offset) {
  const uint16_t low = PeekWord(segment, offset);
  return low | (static_cast<uint32_t>(memory_.Word(segment, static_cast<uint16_t>(offset + 2))) << 16);
}

void Pc::NotePoll(bool news, PollKind kind) {
  if (news) {
    idle_.Reset();
    return;
  }
  if (!idle_.EmptyPoll(kind)) return;
  pollWaiting_ = true;
  if (idle_.ClockSeen()) {
    // A loop on the clock alone waits for a time: it is woken at every tick.
    WaitUntil(TickTimeAfter(idle_.InputSeen() ? clockBackoff_.TicksToWait(idle_.Screen()) : 1), idle_.Screen());
  } else {
    clockBackoff_.Activity();  // a wait for input alone
    WaitUntil(kForever, idle_.Screen());
  }
  pollWaiting_ = false;
}

uint64_t Pc::ScreenHash() const {
  return HashBytes(memory_.At(video_.TextSegment(), 0), static_cast<size_t>(video_.Columns() * video_.Rows() * 2));
}

void Pc::WaitUntil(int64_t deadline, std::optional<uint64_t> screenHash) {
  if (!inDelay_) timelineIntact_ = false;  // waiting for anything else breaks the delays' timeline
  // A mouse change the program has yet to see is news enough: no need to wait for more.
  if (!HandOnPendingMouse()) {
    if (screenHash)
      PresentIfChanged(*screenHash);
    else
      Present();
    host_.Wait(*this, deadline);
  }
  // Time has passed: polls before the wait say nothing about idling after it.
  idle_.Reset();
}

int64_t Pc::MeantTime() {
  const int64_t now = Now();
  const bool continues = timelineIntact_ && timelineEnd_ <= now && now - timelineEnd_ <= kTimelineSlack;
  return continues ? timelineEnd_ : now;
}

int64_t Pc::SpeakerChangeTime() {
  timelineEnd_ = MeantTime();
  timelineIntact_ = true;
  return timelineEnd_;
}

void Pc::Delay(uint32_t milliseconds) {
  clockBackoff_.Activity();
  const int64_t deadline = MeantTime() + static_cast<int64_t>(milliseconds) * 1000;
  inDelay_ = true;
  while (Now() < deadline) WaitUntil(deadline);
  inDelay_ = false;
  timelineEnd_ = deadline;
  timelineIntact_ = true;
}

void Pc::Sound(uint32_t hertz) {
  clockBackoff_.Activity();
  if (hertz == 0) {
    NoSound();
    return;
  }
  const int64_t divisor = std::clamp<int64_t>(kTimerHz / hertz, 1, 65535);
  host_.Speaker(SpeakerChangeTime(), static_cast<double>(kTimerHz) / static_cast<double>(divisor));
}

void Pc::NoSound() {
  clockBackoff_.Activity();
  host_.Speaker(SpeakerChangeTime(), 0.0);
}

bool Pc::PushKey(BiosKey key) {
  NoteInput();
  if (key.code == 0x0000) breakPressed_ = true;
  return keyboard_.Push(key);
}

void Pc::SetShiftFlags(uint8_t flags) {
  liveShiftFlags_ = true;
  if (memory_.Byte(bda::kSegment, bda::kShiftFlags) != flags) NoteInput();
  memory_.SetByte(bda::kSegment, bda::kShiftFlags, flags);
}

int Pc::TextColumns() const { return video_.Columns(); }
int Pc::TextRows() const { return video_.Rows(); }
bool Pc::MousePointerDrawn() const { return mouse_ != nullptr && mouse_->PointerDrawn(); }

// While the program polls for input, a change waits until an earlier button change has been
// seen: the program must see each press before its release, and where it was. Anywhere else
// (a delay, a key read) the program is not looking, and the changes go on as they would have on
// the hardware meanwhile.
bool Pc::ButtonChangeUnseen() const { return pollWaiting_ && !mouse_->ButtonsSeen(); }

bool Pc::MouseChangeMustWait() const { return !pendingMouse_.Empty() || ButtonChangeUnseen(); }

void Pc::MouseMoveTo(int x, int y) {
  NoteInput();
  if (!mouse_) return;
  if (MouseChangeMustWait())
    pendingMouse_.Move(x, y, pendingMouse_.LastButtons(mouse_->Down()));
  else
    mouse_->MoveTo(x, y, MousePlace());
}

void Pc::MouseButtons(uint8_t mask) {
  NoteInput();
  if (!mouse_ || mask == pendingMouse_.LastButtons(mouse_->Down())) return;
  if (!MouseChangeMustWait()) {
    mouse_->SetButtons(mask, MousePlace());
    return;
  }
  pendingMouse_.Buttons(mouse_->X(), mouse_->Y(), mask);
  if (pendingMouse_.Size() > PendingMouse::kMost) ApplyMouseChange(pendingMouse_.Take());
}

void Pc::ApplyMouseChange(const PendingMouse::Change& change) {
  mouse_->MoveTo(change.x, change.y, MousePlace());
  mouse_->SetButtons(change.buttons, MousePlace());
}

bool Pc::HandOnPendingMouse() {
  if (!mouse_ || pendingMouse_.Empty() || ButtonChangeUnseen()) return false;
  ApplyMouseChange(pendingMouse_.Take());
  return true;
}

Frame Pc::MakeFrame() const {
  Frame f = FrameLook();
  const size_t bytes = static_cast<size_t>(f.columns * f.rows * 2);
  const uint8_t* cells = memory_.At(video_.TextSegment(), 0);
  f.cells.assign(cells, cells + bytes);
  return f;
}

void Pc::Present() {
  presentedLook_.reset();
  host_.Present(MakeFrame());
}

void Pc::PresentIfChanged(uint64_t screenHash) {
  Frame look = FrameLook();
  if (presentedLook_ && screenHash == presentedScreen_ && look == *presentedLook_) return;
  host_.Present(MakeFrame());
  presentedLook_ = std::move(look);
  presentedScreen_ = screenHash;
}

Frame Pc::FrameLook() const {
  Frame f;
  f.columns = 80;
  f.rows = video_.Rows();
  f.monochrome = video_.Monochrome();
  f.blinkEnabled = true;
  f.attributePalette = video_.AttributePalette();
  f.dac = video_.Dac();
  const uint16_t shape = video_.ShownCursorShape();
  f.cursor.column = video_.CursorColumn();
  f.cursor.row = video_.CursorRow();
  f.cursor.start = static_cast<uint8_t>((shape >> 8) & 0x1F);
  f.cursor.end = static_cast<uint8_t>(shape & 0x1F);
  f.cursor.hidden = ((shape >> 8) & 0x60) == 0x20;
  f.cursor.cellHeight = video_.CharHeight();
  return f;
}

void Pc::Terminate(int code, bool fatal) { throw ProgramEnd{code, fatal}; }

}  // namespace pc
