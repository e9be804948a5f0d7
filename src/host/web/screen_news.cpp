#include "host/web/screen_news.h"

#include <algorithm>
#include <cctype>
#include <optional>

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
  return ReadableWords(frame, row, first, last);
}

// What changed between the screen told last and the one after it.
struct Changes {
  struct Stretch {
    int row, first, last;
  };
  std::vector<Stretch> newText;  // per row, the stretch whose characters came new
  std::vector<int> newLook;      // rows where only attributes changed
  bool uncovered = false;        // letters came back as a screen told before had them
  std::vector<int> TextRows() const {
    std::vector<int> rows;
    for (const Stretch& s : newText) rows.push_back(s.row);
    return rows;
  }
};

class NewsReader {
 public:
  NewsReader(const std::vector<pc::Frame>& told, const pc::Frame& after, const std::vector<Cell>& ignored)
      : told_(told),
        after_(after),
        ignored_(ignored),
        before_(told.empty() ? nullptr : &told.back()),
        fresh_(before_ == nullptr || !SameSize(*before_, after)) {}

  Changes Find() const {
    Changes changes;
    const bool boxCame = BoxCame();
    for (int row = 0; row < after_.rows; ++row) {
      int first = -1, last = -1;
      bool looks = false;
      for (int column = 0; column < after_.columns; ++column) {
        if (fresh_ || before_->Char(column, row) != after_.Char(column, row)) {
          if (!fresh_ && !boxCame && ToldBefore(column, row)) {
            changes.uncovered = changes.uncovered || std::isalnum(after_.Char(column, row)) != 0;
            continue;
          }
          if (first < 0) first = column;
          last = column;
        } else if (before_->Attr(column, row) != after_.Attr(column, row) && !IsPointer(column, row)) {
          looks = true;
        }
      }
      if (first >= 0)
        changes.newText.push_back({row, first, last});
      else if (looks)
        changes.newLook.push_back(row);
    }
    return changes;
  }

 private:
  bool IsPointer(int column, int row) const {
    for (const Cell& cell : ignored_)
      if (cell.column == column && cell.row == row) return true;
    return false;
  }

  // A cell as it was on a screen told before the last: what a closing box gives back.
  bool ToldBefore(int column, int row) const {
    for (size_t i = 0; i + 1 < told_.size(); ++i) {
      const pc::Frame& earlier = told_[i];
      if (SameSize(earlier, after_) && earlier.Char(column, row) == after_.Char(column, row) &&
          (earlier.Attr(column, row) == after_.Attr(column, row) || IsPointer(column, row)))
        return true;
    }
    return false;
  }

  // A box's corner that came: then its words are news, even where the same box was told before.
  bool BoxCame() const {
    if (fresh_) return false;
    for (int row = 0; row < after_.rows; ++row)
      for (int column = 0; column < after_.columns; ++column)
        if (const uint8_t code = after_.Char(column, row);
            (code == 0xDA || code == 0xC9) && before_->Char(column, row) != code)
          return true;
    return false;
  }

  const std::vector<pc::Frame>& told_;
  const pc::Frame& after_;
  const std::vector<Cell>& ignored_;
  const pc::Frame* before_;
  bool fresh_;
};

// The news, in the order a person needs it.
class NewsWriter {
 public:
  explicit NewsWriter(const pc::Frame& after) : after_(after) {}

  // A highlight that moved, told first: with little else new (a menu's line of help), it is
  // what the person did. Where a box went, the highlight it leaves is where the person is back.
  void TellHighlights(const Changes& changes) {
    const std::vector<int> textRows = changes.TextRows();
    if (changes.newText.size() <= 2) {
      std::vector<int> rows = changes.newLook;
      rows.insert(rows.end(), textRows.begin(), textRows.end());
      const auto run = Highlight(after_, rows);
      Tell(run, "");
      if (toldHighlight_) itemRow_ = run->row;
    }
    if (const auto back = Highlight(after_); !toldHighlight_ && changes.uncovered && back &&
                                             std::find(textRows.begin(), textRows.end(), back->row) == textRows.end())
      Tell(back, "");
  }

  // The words that came, and then, unless told, what is highlighted among them.
  void TellWords(const Changes& changes) {
    bool words = false;
    for (const Changes::Stretch& s : changes.newText) {
      const std::string said = ChangedWords(after_, s.row, s.first, s.last);
      if (said.empty() || (s.row == itemRow_ && news_.starts_with(said + '\n'))) continue;
      news_ += said + '\n';
      words = true;
    }
    if (words && !toldHighlight_) Tell(Highlight(after_, changes.TextRows()), "Highlighted: ");
  }

  std::string Done(bool runs) {
    if (!news_.empty() && runs && !Highlight(after_)) news_ += std::string(kAnyKeyNews) + '\n';
    return news_;
  }

 private:
  void Tell(const std::optional<Run>& run, const char* prefix) {
    if (!run) return;
    const std::string item = ReadableWords(after_, run->row, run->first, run->last);
    if (!item.empty()) news_ += prefix + item + '\n', toldHighlight_ = true;
  }

  const pc::Frame& after_;
  std::string news_;
  bool toldHighlight_ = false;
  int itemRow_ = -1;  // the row of a highlighted item told first
};

}  // namespace

std::string ScreenNews(const std::vector<pc::Frame>& told, const pc::Frame& after, const std::vector<Cell>& ignored,
                       bool runs) {
  const Changes changes = NewsReader(told, after, ignored).Find();
  NewsWriter writer(after);
  writer.TellHighlights(changes);
  writer.TellWords(changes);
  return writer.Done(runs);
}

}  // namespace web
