#include "host/common/shown_cells.h"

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
    const uint32_t key =
        static_cast<uint32_t>(depth) << 24 | uint32_t{colour.r} << 16 | uint32_t{colour.g} << 8 | colour.b;
    if (const auto found = entries_.find(key); found != entries_.end()) return found->second;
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

std::vector<ShownCell> ShowFrame(const pc::Frame& frame, ColourDepth depth) {
  ColourCache& colours = Colours();
  // Each attribute's look, worked out once: how a glyph and how a blank cell show in it.
  struct Shown {
    bool known = false;
    ShownCell glyph, blank;
  };
  std::array<Shown, 256> looks{};
  const size_t count = static_cast<size_t>(std::max(frame.columns, 0)) * static_cast<size_t>(std::max(frame.rows, 0));
  std::vector<ShownCell> cells(count);
  for (size_t i = 0; i < count; ++i) {
    // A short cell buffer reads as blank rather than past its end.
    const uint8_t character = 2 * i + 1 < frame.cells.size() ? frame.cells[2 * i] : 0;
    const uint8_t attribute = 2 * i + 1 < frame.cells.size() ? frame.cells[2 * i + 1] : 0x07;
    Shown& shown = looks[attribute];
    if (!shown.known) {
      const CellLook look = LookOfAttribute(frame, attribute);
      const CellStyle style{colours.Get(look.foreground, depth), colours.Get(look.background, depth), look.bold,
                            look.underline, look.blink};
      shown = {true, Show('A', style), Show(' ', style)};
    }
    if (IsBlankCharacter(character)) {
      cells[i] = shown.blank;
    } else {
      cells[i] = shown.glyph;
      cells[i].character = character;
    }
  }
  return cells;
}

}  // namespace host
