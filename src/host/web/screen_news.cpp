#include "host/web/screen_news.h"

#include <algorithm>
#include <cctype>

#include "host/web/highlight.h"
#include "host/web/readable_screen.h"

namespace web {
namespace {

bool SameSize(const pc::Frame& a, const pc::Frame& b) {
  return a.columns == b.columns && a.rows == b.rows && a.cells.size() == b.cells.size();
}

bool Blank(uint8_t code) { return code == ' ' || code == 0 || code == 0xFF || (code >= 0xB0 && code <= 0xDF); }

// The words a row's changed stretch holds, widened to whole words.
std::string ChangedWords(const pc::Frame& frame, int row, int first, int last) {
  while (first > 0 && !Blank(frame.Char(first - 1, row))) --first;
  while (last + 1 < frame.columns && !Blank(frame.Char(last + 1, row))) ++last;
  return Words(frame, row, first, last);
}

}  // namespace

std::string ScreenNews(const std::vector<pc::Frame>& told, const pc::Frame& after, const std::vector<Cell>& ignored,
                       bool runs) {
  const pc::Frame* before = told.empty() ? nullptr : &told.back();
  const bool fresh = before == nullptr || !SameSize(*before, after);
  const auto isPointer = [&](int column, int row) {
    for (const Cell& cell : ignored)
      if (cell.column == column && cell.row == row) return true;
    return false;
  };
  // A cell as it was on a screen told before the last: what a closing box gives back.
  const auto toldBefore = [&](int column, int row) {
    for (size_t i = 0; i + 1 < told.size(); ++i) {
      const pc::Frame& earlier = told[i];
      if (SameSize(earlier, after) && earlier.Char(column, row) == after.Char(column, row) &&
          (earlier.Attr(column, row) == after.Attr(column, row) || isPointer(column, row)))
        return true;
    }
    return false;
  };

  // A box's corner that came: then its words are news, even where the same box was told before.
  bool boxCame = false;
  for (int row = 0; row < after.rows && !fresh && !boxCame; ++row)
    for (int column = 0; column < after.columns; ++column)
      if (const uint8_t code = after.Char(column, row);
          (code == 0xDA || code == 0xC9) && before->Char(column, row) != code)
        boxCame = true;

  struct Stretch {
    int row, first, last;
  };
  std::vector<Stretch> newText;  // per row, the stretch whose characters came new
  std::vector<int> newLook;      // rows where only attributes changed
  bool uncovered = false;
  for (int row = 0; row < after.rows; ++row) {
    int first = -1, last = -1;
    bool looks = false;
    for (int column = 0; column < after.columns; ++column) {
      if (fresh || before->Char(column, row) != after.Char(column, row)) {
        if (!fresh && !boxCame && toldBefore(column, row)) {
          uncovered = uncovered || std::isalnum(after.Char(column, row)) != 0;
          continue;
        }
        if (first < 0) first = column;
        last = column;
      } else if (before->Attr(column, row) != after.Attr(column, row) && !isPointer(column, row)) {
        looks = true;
      }
    }
    if (first >= 0) {
      newText.push_back({row, first, last});
    } else if (looks) {
      newLook.push_back(row);
    }
  }

  // A highlight that moved, told first: with little else new (a menu's line of help), it is
  // what the person did. Where a box went, the highlight it leaves is where the person is back.
  std::string news;
  bool toldHighlight = false;
  const auto tell = [&](const std::optional<Run>& run, const char* prefix) {
    if (!run) return;
    const std::string item = Words(after, run->row, run->first, run->last);
    if (!item.empty()) news += prefix + item + '\n', toldHighlight = true;
  };
  std::vector<int> textRows;
  for (const Stretch& s : newText) textRows.push_back(s.row);
  // With little new, a highlight among it is where the person went (as when a box that leaves
  // one goes): the item, then the rest.
  int itemRow = -1;
  if (newText.size() <= 2) {
    std::vector<int> rows = newLook;
    rows.insert(rows.end(), textRows.begin(), textRows.end());
    const auto run = Highlight(after, rows);
    tell(run, "");
    if (toldHighlight) itemRow = run->row;
  }
  if (const auto back = Highlight(after);
      !toldHighlight && uncovered && back && std::find(textRows.begin(), textRows.end(), back->row) == textRows.end())
    tell(back, "");
  bool words = false;
  for (const Stretch& s : newText) {
    const std::string said = ChangedWords(after, s.row, s.first, s.last);
    if (said.empty() || (s.row == itemRow && news.starts_with(said + '\n'))) continue;
    news += said + '\n';
    words = true;
  }
  if (words && !toldHighlight) tell(Highlight(after, textRows), "Highlighted: ");
  if (!news.empty() && runs && !Highlight(after)) news += std::string(kAnyKeyNews) + '\n';
  return news;
}

}  // namespace web
