/*
 * Writes a screen as one line of JSON and searches its cells for text. Colours and attributes
 * become short strings here, so dumps from different sources can be compared as plain text. The
 * searches work on glyphs, one string per cell, because a character may take several bytes.
 */
#include "screen_dump.h"

#include <cstdio>

namespace e2e {

void WriteJsonString(std::ostream& out, const std::string& s) {
  out << '"';
  for (const char c : s) {
    if (c == '"' || c == '\\') {
      out << '\\' << c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\u%04x", static_cast<unsigned>(c));
      out << buffer;
    } else {
      out << c;
    }
  }
  out << '"';
}

namespace {

// The UTF-8 characters of `text`, one string each.
std::vector<std::string> Glyphs(const std::string& text) {
  std::vector<std::string> glyphs;
  for (size_t i = 0; i < text.size();) {
    // The lead byte tells the length: "│" starts with 0xE2 and takes three bytes. A stray byte
    // counts as one glyph, and substr clips a character cut short.
    size_t n = 1;
    const auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0)
      n = 4;
    else if (lead >= 0xE0)
      n = 3;
    else if (lead >= 0xC0)
      n = 2;
    glyphs.push_back(text.substr(i, n));
    i += n;
  }
  return glyphs;
}

}  // namespace

std::string ColourName(const host::TerminalColour& colour) {
  char buffer[16];
  switch (colour.kind) {
    case host::TerminalColour::Kind::kAnsi: return "a" + std::to_string(colour.index);
    case host::TerminalColour::Kind::kIndexed: return "p" + std::to_string(colour.index);
    case host::TerminalColour::Kind::kDirect:
      std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", colour.rgb.r, colour.rgb.g, colour.rgb.b);
      return buffer;
  }
  // Reached for a kind without a case above: the terminal's default colour.
  return "d";
}

void WriteDump(std::ostream& out, const ScreenDump& dump) {
  out << "{\"checkpoint\":";
  WriteJsonString(out, dump.checkpoint);
  out << ",\"cursor\":";
  if (dump.cursor) {
    out << '[' << dump.cursor->row << ',' << dump.cursor->column << ',' << (dump.cursor->visible ? "true" : "false")
        << ']';
  } else {
    out << "null";
  }
  out << ",\"rows\":[";
  for (size_t r = 0; r < dump.rows.size(); ++r) {
    out << (r ? ",[" : "[");
    for (size_t c = 0; c < dump.rows[r].size(); ++c) {
      // A cell is [glyph, foreground, background, flags]; bold and blinking gives "bk", a plain
      // cell "".
      const DumpCell& cell = dump.rows[r][c];
      out << (c ? ",[" : "[");
      WriteJsonString(out, cell.glyph);
      out << ',';
      WriteJsonString(out, cell.foreground);
      out << ',';
      WriteJsonString(out, cell.background);
      out << ",\"" << (cell.bold ? "b" : "") << (cell.underline ? "u" : "") << (cell.blink ? "k" : "")
          << (cell.masked ? "m" : "") << "\"]";
    }
    out << ']';
  }
  out << "]}\n";
}

std::string RowText(const std::vector<DumpCell>& row) {
  std::string text;
  // An empty glyph still takes one column, so the text stays aligned.
  for (const DumpCell& cell : row) text += cell.glyph.empty() ? " " : cell.glyph;
  return text;
}

bool ShowsAt(const std::vector<DumpCell>& row, int column, const std::string& text) {
  const std::vector<std::string> glyphs = Glyphs(text);
  // Text that would run past the row's end does not match: 3 glyphs from column 78 need 81 cells.
  if (column < 0 || static_cast<size_t>(column) + glyphs.size() > row.size()) return false;
  for (size_t i = 0; i < glyphs.size(); ++i)
    if (row[static_cast<size_t>(column) + i].glyph != glyphs[i]) return false;
  return true;
}

// Each row is searched alone, so text wrapped over two rows is not found.
bool Shows(const ScreenDump& dump, const std::string& text) {
  for (const auto& row : dump.rows)
    if (RowText(row).find(text) != std::string::npos) return true;
  return false;
}

}  // namespace e2e
