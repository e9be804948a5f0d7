#include "host/terminal/cursor_moves.h"

namespace term {
namespace {

// CSI n X, with n left out when it is 1 (the default of every sequence used here).
std::string Csi(int n, char final) {
  std::string s = "\x1b[";
  if (n != 1) s += std::to_string(n);
  s += final;
  return s;
}

std::string Position(int row, int column) {
  std::string s = "\x1b[";
  if (row != 0 || column != 0) s += std::to_string(row + 1);
  if (column != 0) {
    s += ';';
    s += std::to_string(column + 1);
  }
  s += 'H';
  return s;
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
}

// A few backspaces or line feeds are shorter than the sequence that counts them. With output
// processing off neither does more than move the cursor (as ncurses's cub1 and cud1 do); a line
// feed never runs off the bottom here, as the target row lies below.
std::string Repeated(char control, int n) { return n <= 3 ? std::string(static_cast<size_t>(n), control) : ""; }

void KeepShorterNonEmpty(std::string& best, std::string candidate) {
  if (!candidate.empty()) KeepShorter(best, std::move(candidate));
}

// Within the row: nothing, forward, back, carriage return, or absolute (a tie goes to the relative move).
std::string Horizontal(std::optional<int> from, int to) {
  if (from && *from == to) return {};
  if (to == 0) return "\r";
  if (!from) return Csi(to + 1, 'G');
  std::string best = *from < to ? Csi(to - *from, 'C') : Csi(*from - to, 'D');
  if (*from > to) KeepShorterNonEmpty(best, Repeated('\b', *from - to));
  KeepShorter(best, Csi(to + 1, 'G'));
  return best;
}

}  // namespace

void AppendCursorMove(std::string& out, const CursorKnowledge& from, int row, int column) {
  if (from.row == row && from.column == column) return;
  std::string best = Position(row, column);
  if (from.row) {
    const int r = *from.row;
    if (r == row) {
      KeepShorter(best, Horizontal(from.column, column));
    } else {
      // Vertical moves that keep the column, then fix the column.
      std::string vertical = r < row ? Csi(row - r, 'B') : Csi(r - row, 'A');
      KeepShorter(vertical, Csi(row + 1, 'd'));
      if (r < row) KeepShorterNonEmpty(vertical, Repeated('\n', row - r));
      KeepShorter(best, vertical + Horizontal(from.column, column));
      // Next or previous line lands in column 0.
      std::string line = r < row ? Csi(row - r, 'E') : Csi(r - row, 'F');
      if (r < row && row - r <= 3) KeepShorter(line, "\r" + Repeated('\n', row - r));
      KeepShorter(best, line + Horizontal(0, column));
    }
  }
  out += best;
}

}  // namespace term
