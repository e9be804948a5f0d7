#include "host/web/readable_screen.h"

#include "host/text/cp437.h"

namespace web {
namespace {

// Shades, box drawing and blocks: what frames, shadows and the title's block letters are drawn
// with. Code 0 and 255 show as blanks.
bool IsDrawing(uint8_t code) { return (code >= 0xB0 && code <= 0xDF) || code == 0 || code == 0xFF; }

}  // namespace

std::vector<std::string> ReadableRows(const pc::Frame& frame) {
  std::vector<std::string> rows;
  for (int row = 0; row < frame.rows; ++row) {
    std::string text;
    bool space = false;
    for (int column = 0; column < frame.columns; ++column) {
      const uint8_t code = frame.Char(column, row);
      if (code == ' ' || IsDrawing(code)) {
        space = !text.empty();
        continue;
      }
      if (space) text += ' ';
      space = false;
      text += host::Cp437ToUtf8(code);
    }
    rows.push_back(std::move(text));
  }
  return rows;
}

std::string ReadableScreen(const pc::Frame& frame) {
  std::string text;
  for (const std::string& row : ReadableRows(frame))
    if (!row.empty()) text += row + '\n';
  return text;
}

}  // namespace web
