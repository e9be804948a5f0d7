#include "pc/ints/video_bios.h"

#include <algorithm>

#include "pc/memory.h"

namespace pc {

namespace {

bool IsMonoAdapter(Adapter a) { return a == Adapter::Mda || a == Adapter::EgaMono || a == Adapter::VgaMono; }

// Register index bits are rgbRGB: the capitals weigh 2Ah, the small letters 15h.
std::array<uint8_t, 3> EgaColour(int index) {
  auto level = [index](int high, int low) {
    return static_cast<uint8_t>(((index >> high) & 1) * 0x2A + ((index >> low) & 1) * 0x15);
  };
  return {level(2, 5), level(1, 4), level(0, 3)};
}

// The VGA's 256-colour defaults above the first 64: greys, then hue ramps, then black.
std::array<uint8_t, 3> UpperDefault(int index) {
  if (index >= 248) return {0, 0, 0};
  const int ramp = (index - 64) / 8;
  const auto v = static_cast<uint8_t>(((index - 64) % 8) * 9);
  switch (ramp % 3) {
    case 0: return {v, 0, 0};
    case 1: return {0, v, 0};
    default: return {0, 0, v};
  }
}

}  // namespace

VideoBios::VideoBios(Memory& memory, const MachineConfig& config)
    : memory_(memory),
      adapter_(config.adapter),
      multitasker_(config.multitasker),
      shadowSegment_(config.multitaskerBufferSegment) {
  hasDac_ = IsVgaClass();
  rows_ = IsEgaClass() ? std::clamp(config.rows, 25, 50) : 25;
  uint8_t mode = config.startMode;
  if (mode == 0) mode = IsMonoAdapter(adapter_) ? 7 : 3;
  if (adapter_ == Adapter::Mda) mode = 7;
  const int wantedRows = rows_;
  SetMode(mode);
  rows_ = wantedRows;
  if (rows_ > 25) charHeight_ = 8;
  memory_.SetByte(bda::kSegment, bda::kRowsMinusOne, static_cast<uint8_t>(rows_ - 1));
  memory_.SetByte(bda::kSegment, bda::kCharHeight, charHeight_);
  SetBootCursor();
}

// The shape the BIOS reports after a mode set. EGA and VGA BIOSes emulate the CGA's cursor and
// report its lines, 6 and 7, in every colour mode, whatever the font; mode 7 has the monochrome
// adapter's 11 and 12.
void VideoBios::SetBootCursor() { memory_.SetWord(bda::kSegment, bda::kCursorShape, mode_ == 7 ? 0x0B0C : 0x0607); }

bool VideoBios::IsVgaClass() const {
  return adapter_ == Adapter::VgaColour || adapter_ == Adapter::VgaMono || adapter_ == Adapter::McgaColour ||
         adapter_ == Adapter::McgaMono;
}

bool VideoBios::IsEgaClass() const {
  return adapter_ == Adapter::VgaColour || adapter_ == Adapter::VgaMono || adapter_ == Adapter::EgaColour ||
         adapter_ == Adapter::EgaMono;
}

void VideoBios::LoadPalette() {
  if (Monochrome()) {
    static constexpr uint8_t kMonoLevels[4] = {0x00, 0x2A, 0x15, 0x3F};
    for (int i = 0; i < 256; ++i) {
      const uint8_t v = i < 64 ? kMonoLevels[(i / 8) % 4] : UpperDefault(i)[0];
      dac_[static_cast<size_t>(i * 3)] = dac_[static_cast<size_t>(i * 3 + 1)] = dac_[static_cast<size_t>(i * 3 + 2)] =
          v;
    }
    palette_ = {0x00, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x08, 0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
  } else {
    for (int i = 0; i < 256; ++i) {
      const auto rgb = i < 64 ? EgaColour(i) : UpperDefault(i);
      std::copy(rgb.begin(), rgb.end(), dac_.begin() + i * 3);
    }
    palette_ = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x14, 0x07, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  }
}

void VideoBios::SetMode(uint8_t mode) {
  mode_ = mode;
  rows_ = 25;
  switch (adapter_) {
    case Adapter::VgaColour:
    case Adapter::VgaMono:
    case Adapter::McgaColour:
    case Adapter::McgaMono: charHeight_ = 16; break;
    case Adapter::EgaColour:
    case Adapter::EgaMono:
    case Adapter::Mda: charHeight_ = 14; break;
    case Adapter::Cga: charHeight_ = 8; break;
  }
  LoadPalette();
  memory_.SetByte(bda::kSegment, bda::kVideoMode, mode_);
  memory_.SetWord(bda::kSegment, bda::kColumns, 80);
  memory_.SetByte(bda::kSegment, bda::kRowsMinusOne, 24);
  memory_.SetByte(bda::kSegment, bda::kCharHeight, charHeight_);
  memory_.SetByte(bda::kSegment, bda::kActivePage, 0);
  SetBootCursor();
  SetCursor(0, 0);
  if (IsTextMode()) {
    uint8_t* cells = memory_.At(TextSegment(), 0);
    for (int i = 0; i < 80 * 50; ++i) {
      cells[i * 2] = 0x20;
      cells[i * 2 + 1] = 0x07;
    }
  }
}

uint8_t VideoBios::CursorColumn() const { return memory_.Byte(bda::kSegment, bda::kCursorPos); }
uint8_t VideoBios::CursorRow() const { return memory_.Byte(bda::kSegment, bda::kCursorPos + 1); }
void VideoBios::SetCursor(uint8_t column, uint8_t row) {
  memory_.SetByte(bda::kSegment, bda::kCursorPos, column);
  memory_.SetByte(bda::kSegment, bda::kCursorPos + 1, row);
}
uint16_t VideoBios::CursorShape() const {
  const uint16_t stored = memory_.Word(bda::kSegment, bda::kCursorShape);  // end line low, start line high
  return stored;
}

uint16_t VideoBios::ShownCursorShape() const {
  const uint16_t shape = CursorShape();
  const int start = (shape >> 8) & 0x1F, end = shape & 0x1F;
  if (!IsEgaClass() || mode_ == 7 || charHeight_ <= 8 || start > 7 || end > 7) return shape;
  // Lines in the lower half keep their distance from the cell's bottom.
  const auto scaled = [this](int line) { return line < 4 ? line : line + charHeight_ - 9; };
  return static_cast<uint16_t>((shape & 0x6000) | scaled(start) << 8 | scaled(end));
}

void VideoBios::Call(Regs& r) {
  const bool ega = IsEgaClass(), vga = IsVgaClass();
  switch (r.ah()) {
    case 0x00: SetMode(static_cast<uint8_t>(r.al() & 0x7F)); return;
    case 0x01: memory_.SetWord(bda::kSegment, bda::kCursorShape, r.cx); return;
    case 0x02: SetCursor(r.dl(), r.dh()); return;
    case 0x03:
      r.cx = CursorShape();
      r.set_dl(CursorColumn());
      r.set_dh(CursorRow());
      return;
    case 0x0F:
      r.set_al(mode_);
      r.set_ah(80);
      r.set_bh(0);
      return;
    case 0x10:
      if (vga && (r.al() == 0x12 || r.al() == 0x17)) DacBlock(r);
      return;
    case 0x11:
      // Older adapters have no font services; ours answers there too, with their fixed font.
      if (r.ax == 0x1130) FontInformation(r);
      return;
    case 0x12:
      if (ega && r.bl() == 0x10) EgaInformation(r);
      return;
    case 0x1A:
      if (vga && r.al() == 0x00) DisplayCombination(r);
      return;
    case 0xFE:
      if (multitasker_) {
        r.es = shadowSegment_;
        r.di = 0;
      }
      return;
    default: return;
  }
}

// Functions 1012h (set) and 1017h (read): a block of DAC registers from or to ES:DX.
void VideoBios::DacBlock(Regs& r) {
  const unsigned first = r.bx, count = r.cx;
  for (unsigned i = 0; i < count && first + i < 256; ++i) {
    uint8_t* rgb = memory_.At(r.es, static_cast<uint16_t>(r.dx + i * 3));
    for (unsigned c = 0; c < 3; ++c) {
      uint8_t& reg = dac_[(first + i) * 3 + c];
      if (r.al() == 0x12)
        reg = rgb[c] & 0x3F;
      else
        rgb[c] = reg;
    }
  }
}

// Function 1130h: the font's height and the rows on the screen.
void VideoBios::FontInformation(Regs& r) const {
  r.cx = charHeight_;
  r.set_dl(static_cast<uint8_t>(rows_ - 1));
}

// Function 12h, BL = 10h: the EGA information.
void VideoBios::EgaInformation(Regs& r) const {
  const bool mono = adapter_ == Adapter::EgaMono || adapter_ == Adapter::VgaMono;
  r.set_bh(mono ? 1 : 0);
  r.set_bl(3);
  r.set_ch(0);
  r.set_cl(mono ? 0x0B : 0x09);
}

// Function 1Ah, AL = 00h: the display combination code.
void VideoBios::DisplayCombination(Regs& r) const {
  uint8_t code = 0x08;
  if (adapter_ == Adapter::VgaMono) code = 0x07;
  if (adapter_ == Adapter::McgaColour) code = 0x0C;
  if (adapter_ == Adapter::McgaMono) code = 0x0B;
  r.set_al(0x1A);
  r.set_bl(code);
  r.set_bh(0);
}

}  // namespace pc
