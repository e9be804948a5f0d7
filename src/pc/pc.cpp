/*
 * Wires the machine's units together and routes the program's interrupts and memory reads, and the
 * host's input, to them. Host input and the program's polls of mouse and clock are also reported
 * to waits_, the loop that does the waiting. Machine() gives callers the one Pc that SetMachine
 * registered.
 */
#include "pc/pc.h"

#include "pc/byte_hash.h"

#include <stdexcept>

namespace pc {

namespace {

Pc* current = nullptr;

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
      presentation_(memory_, video_, host_),
      equipment_(memory_, config.adapter),
      mouse_(memory_, video_, config.mouse),
      multiplex_(config, memory_, video_.TextSegment()),
      clock_(memory_, config_, host_),
      waits_(host_, *this, presentation_, clock_, mouse_, [this] { return HeapHash(); }),
      speaker_(host_, waits_),
      keyboard_(memory_, waits_),
      dos_(keyboard_, waits_, clock_, [this](std::string_view text) { console_.Write(text); }) {
  // The heap hands out blocks of heapMemory_, which is declared before heap_ and so outlives it.
  heap_.AddRange(heapMemory_.data(), static_cast<uint32_t>(heapMemory_.size()));
}

// Drawing off the screen changes only the blocks in use.
uint64_t Pc::HeapHash() const {
  // Each block's hash seeds the next, so the result depends on the taken blocks' bytes and their
  // order.
  uint64_t hash = kByteHashStart;
  heap_.ForEachTaken([&hash](const uint8_t* block, uint32_t size) { hash = HashBytes(block, size, hash); });
  return hash;
}

void Pc::Intr(uint8_t number, Regs& r) {
  switch (number) {
    case 0x10:
      video_.Call(r);
      // AH is tested after the call: a mode set leaves it at 00h, and 0Fh, the one function that
      // changes it, puts 80 there, so 00h still means a mode set.
      if (r.ah() == 0x00) mouse_.ModeSet();
      break;
    case 0x11: equipment_.Call(r); break;
    case 0x16: keyboard_.Call(r); break;
    case 0x21: dos_.Call(r); break;
    case 0x2F: multiplex_.Call(r); break;
    case 0x33:
      if (MouseDriver* driver = mouse_.Driver()) waits_.NotePoll(driver->Call(r, mouse_.Place()), PollKind::kMouse);
      break;
    default: break;
  }
}

uint8_t Pc::PeekByte(uint16_t segment, uint16_t offset) {
  if (BiosClock::IsTimedField(segment, offset)) waits_.NoteClockRead(clock_.TickCount());
  return memory_.Byte(segment, offset);
}

uint16_t Pc::PeekWord(uint16_t segment, uint16_t offset) {
  // Only the first byte goes through PeekByte, so a word or dword read notes the clock at most
  // once.
  const uint8_t low = PeekByte(segment, offset);
  return static_cast<uint16_t>(low | (memory_.Byte(segment, static_cast<uint16_t>(offset + 1)) << 8));
}

uint32_t Pc::PeekDword(uint16_t segment, uint16_t offset) {
  const uint16_t low = PeekWord(segment, offset);
  return low | (static_cast<uint32_t>(memory_.Word(segment, static_cast<uint16_t>(offset + 2))) << 16);
}

bool Pc::PushKey(BiosKey key) {
  waits_.NoteInput();
  // Code 0000h stands for Ctrl+Break; the flag is set even when a full buffer drops the key.
  if (key.code == 0x0000) breakPressed_ = true;
  return keyboard_.Buffer().Push(key);
}

void Pc::SetShiftFlags(uint8_t flags) {
  if (keyboard_.SetShiftFlags(flags)) waits_.NoteInput();
}

void Pc::MouseMoveTo(int x, int y) {
  waits_.NoteInput();
  mouse_.MoveTo(x, y, waits_.WaitingOnPolls());
}

void Pc::MouseButtons(uint8_t mask) {
  waits_.NoteInput();
  mouse_.Buttons(mask, waits_.WaitingOnPolls());
}

bool Pc::MousePointerDrawn() const { return mouse_.Driver() != nullptr && mouse_.Driver()->PointerDrawn(); }

void Pc::Terminate(int code, bool fatal) { throw ProgramEnd{code, fatal}; }

}  // namespace pc
