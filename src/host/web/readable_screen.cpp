#include "host/web/readable_screen.h"

#include "host/text/cp437.h"
#include "host/web/highlight.h"

namespace web {
namespace {

// Shades, box drawing and blocks: what frames, shadows and the title's block letters are drawn
// with. Code 0 and 255 show as blanks.
bool IsDrawing(uint8_t code) { return (code >= 0xB0 && code <= 0xDF) || code == 0 || code == 0xFF; }

// A window's close box, "[■]", is a thing to click, not words.
bool IsCloseBox(const pc::Frame& frame, int column, int row) {
  return column + 2 < frame.columns && frame.Char(column, row) == '[' && frame.Char(column + 1, row) == 0xFE &&
         frame.Char(column + 2, row) == ']';
}

}  // namespace

std::string ReadableWords(const pc::Frame& frame, int row, int first, int last) {
  std::string text;
  bool space = false;
  for (int column = first; column <= last; ++column) {
    const uint8_t code = frame.Char(column, row);
    if (IsCloseBox(frame, column, row) && column + 2 <= last) {
      column += 2;
      space = !text.empty();
      continue;
    }
    if (code == ' ' || IsDrawing(code)) {
      space = !text.empty();
      continue;
    }
    if (space) text += ' ';
    space = false;
    text += host::Cp437ToUtf8(code);
  }
  return text;
}

std::vector<std::string> ReadableRows(const pc::Frame& frame) {
  std::vector<std::string> rows;
  for (int row = 0; row < frame.rows; ++row) rows.push_back(ReadableWords(frame, row, 0, frame.columns - 1));
  return rows;
}

std::string ReadableScreen(const pc::Frame& frame) {
  const std::optional<Run> highlight = Highlight(frame);
  std::string text;
  for (int row = 0; row < frame.rows; ++row) {
    std::string words = ReadableWords(frame, row, 0, frame.columns - 1);
    if (highlight && highlight->row == row) {
      // The row's words before the item, the item marked, then the rest.
      const std::string before = ReadableWords(frame, row, 0, highlight->first - 1);
      const std::string item = ReadableWords(frame, row, highlight->first, highlight->last);
      const std::string after = ReadableWords(frame, row, highlight->last + 1, frame.columns - 1);
      words = before + (before.empty() ? "" : " ") + item + kHighlightedMark + (after.empty() ? "" : " ") + after;
    }
    if (!words.empty()) text += words + '\n';
  }
  return text;
}

}  // namespace web
