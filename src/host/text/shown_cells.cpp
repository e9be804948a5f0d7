/*
 * Turns a frame's character and attribute bytes into cells that compare equal when a terminal
 * would show them alike. ShowFrame walks the cells through a FrameLooks, which calls Learn at the
 * first cell of an attribute and afterwards copies the stored glyph or blank. The looks hold for
 * one frame's palette and DAC, while the colour cache beneath them is kept per thread and carries
 * over to later frames.
 */
#include "host/text/shown_cells.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace host {
namespace {

bool IsBlankCharacter(uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

// A run shows a few dozen distinct colours, a few hundred with the fades; finding the nearest
// palette entry again for each frame would dominate the time from a key to the screen.
class ColourCache {
 public:
  static constexpr size_t kMost = 1 << 14;

  TerminalColour Get(Rgb colour, ColourDepth depth) {
    // The depth is part of the key because one cache serves all depths: {170, 85, 0} at
    // kIndexed256 (1) is 0x01AA5500.
    const uint32_t key =
        static_cast<uint32_t>(depth) << 24 | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
    if (const auto found = entries_.find(key); found != entries_.end()) return found->second;
    // Starting afresh bounds the memory; Get returns copies, so clearing leaves no caller with a
    // dangling entry.
    if (entries_.size() >= kMost) entries_.clear();
    return entries_.emplace(key, ToTerminalColour(colour, depth)).first->second;
  }

 private:
  std::unordered_map<uint32_t, TerminalColour> entries_;
};

ColourCache& Colours() {
  static thread_local ColourCache cache;
  return cache;
}

ShownCell Show(uint8_t character, const CellStyle& style) {
  ShownCell cell{character, style};
  if (IsBlankCharacter(character)) {
    cell.character = ' ';
    // An underline is drawn in the foreground colour, so an underlined blank keeps its foreground,
    // bold and blink.
    if (!style.underline) {
      cell.style.foreground = style.background;
      cell.style.bold = false;
      cell.style.blink = false;
    }
  }
  return cell;
}

}  // namespace

bool IsBlank(const ShownCell& cell) { return cell.character == ' ' && !cell.style.underline; }

// Out of line: the first cell of each attribute only.
[[gnu::noinline]] const FrameLooks::Shown& FrameLooks::Learn(uint8_t attribute) {
  const CellLook look = LookOfAttribute(frame_, attribute);
  ColourCache& colours = Colours();
  const CellStyle style{colours.Get(look.foreground, depth_), colours.Get(look.background, depth_), look.bold,
                        look.underline, look.blink};
  // 'A' stands for any character that is not blank; Of puts the real one in its place.
  looks_[attribute] = {true, Show('A', style), Show(' ', style)};
  return looks_[attribute];
}

namespace {

size_t CellCount(const pc::Frame& frame) {
  return static_cast<size_t>(std::max(frame.columns, 0)) * static_cast<size_t>(std::max(frame.rows, 0));
}

}  // namespace

bool LookAlike(const pc::Frame& a, const pc::Frame& b) {
  return a.columns == b.columns && a.rows == b.rows && a.monochrome == b.monochrome &&
         a.blinkEnabled == b.blinkEnabled && a.attributePalette == b.attributePalette && a.dac == b.dac &&
         a.cells.size() == b.cells.size();
}

std::vector<ShownCell> ShowFrame(const pc::Frame& frame, ColourDepth depth) {
  FrameLooks looks(frame, depth);
  const size_t count = CellCount(frame);
  std::vector<ShownCell> cells(count);
  for (size_t i = 0; i < count; ++i) cells[i] = looks.Cell(i);
  return cells;
}

}  // namespace host
