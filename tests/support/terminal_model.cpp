/*
 * Plays the bytes sent to a terminal onto a grid of cells and fails the running test on input it
 * does not expect. Apply splits the bytes, giving control bytes to Control, characters to Print
 * and escape sequences to Csi, which leaves colours and styles to Sgr. They share a cursor counted
 * from 0 and a pen, the cell whose style Print copies. This state lasts from one Apply to the
 * next, but a sequence or character must be complete within one call.
 */
#include "support/terminal_model.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace support {
namespace {

// A number left out becomes -1, which keeps it apart from a written 0: ";5" gives -1 and 5, and an
// empty text a single -1.
std::vector<int> Numbers(std::string_view text) {
  std::vector<int> numbers;
  int value = -1;
  for (char c : text) {
    if (c == ';') {
      numbers.push_back(value);
      value = -1;
    } else if (c >= '0' && c <= '9') {
      value = (value < 0 ? 0 : value) * 10 + (c - '0');
    } else {
      ADD_FAILURE() << "unexpected parameter byte in '" << text << "'";
    }
  }
  numbers.push_back(value);
  return numbers;
}

// Absent, left out and 0 all give the fallback, since a cursor move by 0 counts as a move by 1.
int Param(const std::vector<int>& p, size_t i, int fallback) { return i < p.size() && p[i] > 0 ? p[i] : fallback; }

}  // namespace

TerminalModel::TerminalModel(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns * rows)) {}

const ModelCell& TerminalModel::At(int column, int row) const {
  return cells_[static_cast<size_t>(row * columns_ + column)];
}

void TerminalModel::Apply(std::string_view bytes) {
  size_t i = 0;
  while (i < bytes.size()) {
    const auto b = static_cast<uint8_t>(bytes[i]);
    if (b == 0x1B) {
      // A failed ASSERT leaves only the function it stands in: here the rest of the bytes is
      // dropped, while after one in Csi this loop goes on with the next sequence.
      ASSERT_LT(i + 1, bytes.size()) << "ESC at the end";
      ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences are expected";
      // Parameters come first, then intermediates, then one final byte: in "2 q" they are "2", a
      // space and 'q'.
      size_t j = i + 2;
      while (j < bytes.size() && bytes[j] >= 0x30 && bytes[j] <= 0x3F) ++j;
      const size_t parametersEnd = j;
      while (j < bytes.size() && bytes[j] >= 0x20 && bytes[j] <= 0x2F) ++j;
      ASSERT_LT(j, bytes.size()) << "unterminated CSI";
      Csi(bytes.substr(i + 2, parametersEnd - i - 2), bytes.substr(parametersEnd, j - parametersEnd), bytes[j]);
      i = j + 1;
      continue;
    }
    if (b < 0x20) {
      Control(static_cast<char>(b));
      ++i;
      continue;
    }
    // The lead byte tells the length in UTF-8: E2 lies between E0 and F0, so three bytes go to one
    // cell.
    size_t length = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    ASSERT_LE(i + length, bytes.size());
    Print(std::string(bytes.substr(i, length)));
    i += length;
  }
}

void TerminalModel::Control(char c) {
  switch (c) {
    case '\r': column_ = 0; return;
    case '\b': column_ = std::max(column_ - 1, 0); return;
    case '\n':
      // A line feed on the bottom line would scroll the screen.
      ASSERT_LT(row_ + 1, rows_) << "line feed on the bottom line";
      ++row_;
      return;
    default: ADD_FAILURE() << "control byte " << int{static_cast<uint8_t>(c)} << " sent";
  }
}

void TerminalModel::Print(std::string glyph) {
  EXPECT_FALSE(autowrap_) << "text written with autowrap on";
  ModelCell& cell = cells_[static_cast<size_t>(row_ * columns_ + column_)];
  // The glyph must be set after this, as the assignment replaces the whole cell.
  cell = pen_;
  cell.glyph = std::move(glyph);
  // With autowrap off the cursor stays in the last column.
  column_ = std::min(column_ + 1, columns_ - 1);
}

void TerminalModel::Csi(std::string_view parameters, std::string_view intermediates, char final) {
  // Comes before the check below, as this is the one accepted sequence with an intermediate byte.
  if (intermediates == " " && final == 'q') {
    cursorStyle_ = Param(Numbers(parameters), 0, 0);
    return;
  }
  ASSERT_TRUE(intermediates.empty()) << "unexpected intermediates '" << intermediates << "'";
  if (!parameters.empty() && parameters.front() == '?') {
    const std::string_view mode = parameters.substr(1);
    ASSERT_TRUE(final == 'h' || final == 'l');
    if (mode == "25") {
      cursorVisible_ = final == 'h';
    } else if (mode == "7") {
      autowrap_ = final == 'h';
    } else {
      ADD_FAILURE() << "unexpected private mode " << mode;
    }
    return;
  }
  // Goes out before the numbers are read with a fallback of 1, since a style parameter left out
  // means 0.
  if (final == 'm') return Sgr(parameters);
  const std::vector<int> p = Numbers(parameters);
  const int n = Param(p, 0, 1);
  switch (final) {
    // The row comes first and both count from 1: "5;12" leads to row_ 4 and column_ 11.
    case 'H':
      row_ = Param(p, 0, 1) - 1;
      column_ = Param(p, 1, 1) - 1;
      break;
    case 'G': column_ = n - 1; break;
    case 'd': row_ = n - 1; break;
    case 'A': row_ -= n; break;
    case 'B': row_ += n; break;
    case 'C': column_ += n; break;
    case 'D': column_ -= n; break;
    case 'E':
      row_ += n;
      column_ = 0;
      break;
    case 'F':
      row_ -= n;
      column_ = 0;
      break;
    case 'J': {
      ASSERT_EQ(parameters, "2");
      ModelCell blank;
      blank.background = pen_.background;  // erasing takes the current background, as xterm does
      std::fill(cells_.begin(), cells_.end(), blank);
      break;
    }
    case 'K': {  // erase to the end of the line, in the current background; the cursor stays
      ASSERT_TRUE(parameters.empty()) << "only EL 0 is expected";
      ModelCell blank;
      blank.background = pen_.background;
      for (int c = column_; c < columns_; ++c) cells_[static_cast<size_t>(row_ * columns_ + c)] = blank;
      break;
    }
    case 'X': {  // erase characters, in the current background; the cursor stays
      ModelCell blank;
      blank.background = pen_.background;
      // Stops at the right edge: on 80 columns, erasing 5 from column 78 clears 78 and 79.
      for (int c = column_; c < std::min(columns_, column_ + n); ++c)
        cells_[static_cast<size_t>(row_ * columns_ + c)] = blank;
      break;
    }
    default: ADD_FAILURE() << "unexpected CSI final " << final;
  }
  // This check does not end the function, so a stray move is reported and then clamped, and later
  // writes stay inside the grid.
  EXPECT_TRUE(row_ >= 0 && row_ < rows_ && column_ >= 0 && column_ < columns_)
      << "cursor moved off the terminal to " << column_ << "," << row_;
  row_ = std::clamp(row_, 0, rows_ - 1);
  column_ = std::clamp(column_, 0, columns_ - 1);
}

void TerminalModel::Sgr(std::string_view parameters) {
  const std::vector<int> p = Numbers(parameters);
  for (size_t i = 0; i < p.size(); ++i) {
    // A left-out number is a reset, so a bare "m" clears the pen.
    const int v = p[i] < 0 ? 0 : p[i];
    // Leaves `i` on the last number it used, so that the loop goes on behind the colour: in
    // "38;5;196;1" it stops at 196, and the 1 then sets bold.
    auto colour = [&]() -> host::TerminalColour {
      if (i + 2 < p.size() && p[i + 1] == 5) {
        i += 2;
        return host::TerminalColour::Indexed(static_cast<uint8_t>(p[i]));
      }
      EXPECT_TRUE(i + 4 < p.size() && p[i + 1] == 2) << "bad extended colour in '" << parameters << "'";
      i += 4;
      // In "38;2;10;20;30" `i` now stands on 30, so the two before it are 10 and 20.
      return host::TerminalColour::Direct(
          {static_cast<uint8_t>(p[i - 2]), static_cast<uint8_t>(p[i - 1]), static_cast<uint8_t>(p[i])});
    };
    if (v == 0) {
      pen_ = ModelCell{};
    } else if (v == 1) {
      pen_.bold = true;
    } else if (v == 22) {
      pen_.bold = false;
    } else if (v == 4) {
      pen_.underline = true;
    } else if (v == 24) {
      pen_.underline = false;
    } else if (v == 5) {
      pen_.blink = true;
    } else if (v == 25) {
      pen_.blink = false;
    } else if (v >= 30 && v <= 37) {
      pen_.foreground = host::TerminalColour::Ansi(static_cast<uint8_t>(v - 30));
    } else if (v >= 90 && v <= 97) {
      // The bright colours follow the eight plain ones: 91 becomes 9.
      pen_.foreground = host::TerminalColour::Ansi(static_cast<uint8_t>(v - 90 + 8));
    } else if (v >= 40 && v <= 47) {
      pen_.background = host::TerminalColour::Ansi(static_cast<uint8_t>(v - 40));
    } else if (v >= 100 && v <= 107) {
      pen_.background = host::TerminalColour::Ansi(static_cast<uint8_t>(v - 100 + 8));
    } else if (v == 38) {
      pen_.foreground = colour();
    } else if (v == 48) {
      pen_.background = colour();
    } else {
      ADD_FAILURE() << "unexpected SGR parameter " << v;
    }
  }
}

}  // namespace support
