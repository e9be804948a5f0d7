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

// Within the row: nothing, forward, back, or absolute.
std::string Horizontal(std::optional<int> from, int to) {
  std::string absolute = Csi(to + 1, 'G');
  if (!from) return absolute;
  if (*from == to) return {};
  std::string relative = *from < to ? Csi(to - *from, 'C') : Csi(*from - to, 'D');
  return relative.size() <= absolute.size() ? relative : absolute;
}

void KeepShorter(std::string& best, std::string candidate) {
  if (candidate.size() < best.size()) best = std::move(candidate);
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
      KeepShorter(best, vertical + Horizontal(from.column, column));
      // Next or previous line lands in column 0.
      std::string line = r < row ? Csi(row - r, 'E') : Csi(r - row, 'F');
      KeepShorter(best, line + Horizontal(0, column));
    }
  }
  out += best;
}

}  // namespace term
