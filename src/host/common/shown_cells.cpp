#include "host/common/shown_cells.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>

namespace host {
namespace {

bool IsBlankCharacter(uint8_t c) { return c == 0x00 || c == 0x20 || c == 0xFF; }

// A frame uses at most a few dozen distinct colours; finding the nearest palette entry for each
// cell again would dominate the time.
class ColourCache {
 public:
  explicit ColourCache(ColourDepth depth) : depth_(depth) {}
  TerminalColour Get(Rgb colour) {
    for (const auto& [rgb, shown] : entries_) {
      if (rgb == colour) return shown;
    }
    const TerminalColour shown = ToTerminalColour(colour, depth_);
    entries_.emplace_back(colour, shown);
    return shown;
  }

 private:
  ColourDepth depth_;
  std::vector<std::pair<Rgb, TerminalColour>> entries_;
};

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
  ColourCache colours(depth);
  std::array<std::optional<CellStyle>, 256> styles;
  const size_t count = static_cast<size_t>(std::max(frame.columns, 0)) * static_cast<size_t>(std::max(frame.rows, 0));
  std::vector<ShownCell> cells;
  cells.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    // A short cell buffer reads as blank rather than past its end.
    const uint8_t character = 2 * i + 1 < frame.cells.size() ? frame.cells[2 * i] : 0;
    const uint8_t attribute = 2 * i + 1 < frame.cells.size() ? frame.cells[2 * i + 1] : 0x07;
    std::optional<CellStyle>& style = styles[attribute];
    if (!style) {
      const CellLook look = LookOfAttribute(frame, attribute);
      style =
          CellStyle{colours.Get(look.foreground), colours.Get(look.background), look.bold, look.underline, look.blink};
    }
    cells.push_back(Show(character, *style));
  }
  return cells;
}

}  // namespace host
