#pragma once
// A small terminal that carries out what the renderer sends (the ECMA-48 and xterm subset it
// uses), so tests can compare what a person would see with the frame. Anything else it is sent
// fails the test.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/text/terminal_colours.h"

namespace support {

struct ModelCell {
  std::string glyph = " ";                         // UTF-8
  std::optional<host::TerminalColour> foreground;  // nullopt: the terminal's default
  std::optional<host::TerminalColour> background;
  bool bold = false;
  bool underline = false;
  bool blink = false;
};

class TerminalModel {
 public:
  TerminalModel(int columns, int rows);

  void Apply(std::string_view bytes);

  const ModelCell& At(int column, int row) const;
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int cursorColumn() const { return column_; }
  int cursorRow() const { return row_; }
  bool cursorVisible() const { return cursorVisible_; }
  int cursorStyle() const { return cursorStyle_; }  // the last DECSCUSR parameter

 private:
  void Control(char c);  // CR, LF and BS; any other control fails the test
  void Csi(std::string_view parameters, std::string_view intermediates, char final);
  void Sgr(std::string_view parameters);
  void Print(std::string glyph);

  int columns_;
  int rows_;
  std::vector<ModelCell> cells_;
  ModelCell pen_;
  int column_ = 0;
  int row_ = 0;
  bool autowrap_ = true;
  bool cursorVisible_ = true;
  int cursorStyle_ = 0;
};

}  // namespace support
