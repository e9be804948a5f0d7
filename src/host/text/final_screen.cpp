/*
 * Turns the rows above the cursor into lines, coloured or plain, and picks the last line out of a
 * program's output. The coloured form trims each row, then writes its cells while tracking the
 * colours and character set in force. Both are put back before the line ends, so no row depends on
 * the one before.
 */
#include "host/text/final_screen.h"

#include <optional>

#include "host/text/cp437.h"
#include "host/text/line_drawing.h"
#include "host/text/sgr.h"
#include "host/text/shown_cells.h"

namespace host {

std::string FinalScreenText(const pc::Frame& frame, ColourDepth depth, Charset charset) {
  const std::vector<ShownCell> cells = ShowFrame(frame, depth);
  std::string out;
  GlyphWriter glyphs(charset);
  std::optional<Rendition> rendition;
  const int rows = std::min<int>(frame.cursor.row, frame.rows);
  for (int row = 0; row < rows; ++row) {
    // Trailing blanks in the screen's own background need not be written.
    int last = frame.columns - 1;
    const ShownCell& edge = cells[static_cast<size_t>(row * frame.columns + last)];
    // A row blank throughout in one background leaves `last` at -1, so no cell of it is written.
    while (last >= 0) {
      const ShownCell& c = cells[static_cast<size_t>(row * frame.columns + last)];
      if (!IsBlank(c) || !(c.style.background == edge.style.background)) break;
      --last;
    }
    for (int column = 0; column <= last; ++column) {
      const ShownCell& c = cells[static_cast<size_t>(row * frame.columns + column)];
      AppendRenditionChange(out, rendition, c.style, IsBlank(c));
      glyphs.Append(out, c.character);
    }
    glyphs.Finish(out);
    // The reset precedes the line feed, since a terminal that scrolls may fill the new row with
    // the current background.
    out += "\x1b[0m\r\n";
    rendition.reset();
  }
  return out;
}

std::string FinalScreenPlainText(const pc::Frame& frame) {
  std::string out;
  const int rows = std::min<int>(frame.cursor.row, frame.rows);
  for (int row = 0; row < rows; ++row) {
    std::string line;
    for (int column = 0; column < frame.columns; ++column) line += Cp437ToUtf8(frame.Char(column, row));
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string LastLineOf(const std::string& output) {
  std::string text = output;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  // Closing line ends are gone by now: "a\nb\r\n" gives "b\n", and empty output a lone "\n".
  const size_t start = text.find_last_of('\n');
  return (start == std::string::npos ? text : text.substr(start + 1)) + "\n";
}

}  // namespace host
