#include "host/terminal/renderer.h"

#include <algorithm>
#include <utility>

namespace term {
namespace {

constexpr std::string_view kAutowrapOff = "\x1b[?7l";
constexpr std::string_view kResetAndClear = "\x1b[0m\x1b[2J";
constexpr std::string_view kShowCursor = "\x1b[?25h";
constexpr std::string_view kHideCursor = "\x1b[?25l";
// DECSCUSR; the PC's cursor blinks.
constexpr std::string_view kBlinkingBlock = "\x1b[1 q";
constexpr std::string_view kBlinkingUnderline = "\x1b[3 q";

// Rewriting unchanged cells can beat a jump, but never once the gap is longer than the longest jump.
constexpr int kLongestUsefulRewrite = 10;
// A run of equal blank cells at least this long is erased (ECH or EL, in the current background)
// rather than written.
constexpr int kShortestErasedRun = 8;

// Sends the cells of one row at a time; `cells` are the row's cells as the frame shows them.
class CellSender {
 public:
  CellSender(std::string& out, PresentedScreen& screen) : out_(out), screen_(screen) {}

  void Write(const host::ShownCell* cells, int row, int column) {
    const host::ShownCell& cell = cells[column];
    MoveTo(cells, row, column);
    screen_.glyphs.Append(out_, cell.character);
    screen_.cells[Index(row, column)] = cell;
    Advance(screen_.placement.originRow + row, screen_.placement.originColumn + column);
  }

  // Erases `count` cells from (row, column) in the blank cell's background; the cursor stays.
  void Erase(const host::ShownCell* cells, int row, int column, int count) {
    const int terminalRow = screen_.placement.originRow + row;
    const int terminalColumn = screen_.placement.originColumn + column;
    const host::ShownCell& blank = cells[column];
    MoveTo(cells, row, column);
    // To the end of the terminal's line EL says the same in fewer bytes.
    if (terminalColumn + count == screen_.terminal.columns)
      out_ += "\x1b[K";
    else
      out_ += "\x1b[" + std::to_string(count) + "X";
    for (int c = column; c < column + count; ++c) screen_.cells[Index(row, c)] = blank;
    screen_.cursor = {terminalRow, terminalColumn};
  }

 private:
  // Brings the cursor to (row, column) in the cell's rendition: by a jump, or by writing the
  // unchanged cells on the way again when that is shorter.
  void MoveTo(const host::ShownCell* cells, int row, int column) {
    const int terminalRow = screen_.placement.originRow + row;
    const int terminalColumn = screen_.placement.originColumn + column;
    const host::ShownCell& cell = cells[column];

    std::string jump;
    AppendCursorMove(jump, screen_.cursor, terminalRow, terminalColumn);
    std::optional<host::Rendition> afterJump = screen_.rendition;
    host::AppendRenditionChange(jump, afterJump, cell.style, host::IsBlank(cell));

    std::optional<host::Rendition> afterRewrite = screen_.rendition;
    host::GlyphWriter glyphsAfterRewrite = screen_.glyphs;
    std::optional<std::string> rewrite = RewriteGap(cells, row, column, afterRewrite, glyphsAfterRewrite);
    if (rewrite) host::AppendRenditionChange(*rewrite, afterRewrite, cell.style, host::IsBlank(cell));

    if (rewrite && rewrite->size() < jump.size()) {
      out_ += *rewrite;
      screen_.rendition = afterRewrite;
      screen_.glyphs = glyphsAfterRewrite;
    } else {
      out_ += jump;
      screen_.rendition = afterJump;
    }
  }

  void Advance(int terminalRow, int terminalColumn) {
    screen_.cursor.row = terminalRow;
    if (terminalColumn + 1 < screen_.terminal.columns) {
      screen_.cursor.column = terminalColumn + 1;
    } else {
      screen_.cursor.column.reset();
    }
  }

  size_t Index(int row, int column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(screen_.placement.columns) + static_cast<size_t>(column);
  }

  // The bytes that rewrite the unchanged cells between the cursor and the target, when the
  // cursor stands on the screen, in the same row, before it.
  std::optional<std::string> RewriteGap(const host::ShownCell* cells, int row, int column,
                                        std::optional<host::Rendition>& rendition, host::GlyphWriter& glyphs) const {
    const int terminalRow = screen_.placement.originRow + row;
    if (screen_.cursor.row != terminalRow || !screen_.cursor.column) return std::nullopt;
    const int from = *screen_.cursor.column - screen_.placement.originColumn;
    if (from < 0 || from >= column || column - from > kLongestUsefulRewrite) return std::nullopt;
    std::string bytes;
    for (int c = from; c < column; ++c) {
      const host::ShownCell& gap = cells[c];
      host::AppendRenditionChange(bytes, rendition, gap.style, host::IsBlank(gap));
      glyphs.Append(bytes, gap.character);
    }
    return bytes;
  }

  std::string& out_;
  PresentedScreen& screen_;
};

// Whether `count` cells from cell `start` hold the same bytes in both frames, which have cell
// buffers of the same size.
bool RowBytesEqual(const pc::Frame& a, const pc::Frame& b, size_t start, size_t count) {
  const size_t from = std::min(2 * start, a.cells.size());
  const size_t to = std::min(2 * (start + count), a.cells.size());
  return std::equal(a.cells.begin() + static_cast<std::ptrdiff_t>(from),
                    a.cells.begin() + static_cast<std::ptrdiff_t>(to),
                    b.cells.begin() + static_cast<std::ptrdiff_t>(from));
}

void UpdateCursor(std::string& out, PresentedScreen& screen, const pc::Frame& frame) {
  if (!CursorShows(frame)) {
    if (screen.cursorVisible != false) out += kHideCursor;
    screen.cursorVisible = false;
    return;
  }
  const CursorShape shape = ShapeOfCursor(frame.cursor);
  if (screen.cursorShape != shape) out += shape == CursorShape::kBlock ? kBlinkingBlock : kBlinkingUnderline;
  screen.cursorShape = shape;
  const int row = screen.placement.originRow + frame.cursor.row;
  const int column = screen.placement.originColumn + frame.cursor.column;
  AppendCursorMove(out, screen.cursor, row, column);
  screen.cursor = {row, column};
  if (screen.cursorVisible != true) out += kShowCursor;
  screen.cursorVisible = true;
}

// A whole new screen: autowrap off, the rendition reset, the screen cleared, and the terminal's
// own character set selected when the screen is drawn with its line-drawing set.
void StartAnew(std::string& out, PresentedScreen& screen, const Drawing& drawing) {
  out += kAutowrapOff;
  out += kResetAndClear;
  screen.rendition = host::Rendition{};
  screen.drawing = drawing;
  screen.glyphs = host::GlyphWriter(drawing.charset);
  if (drawing.charset == host::Charset::kLineDrawing) out += host::kSelectAscii;
}

TerminalUpdate ShowNotice(const pc::Frame& frame, TerminalSize terminal, host::ColourDepth depth,
                          const Drawing& drawing, const ScreenPlacement& placement) {
  TerminalUpdate update;
  PresentedScreen& screen = update.presented;
  screen.terminal = terminal;
  screen.depth = depth;
  screen.placement = placement;
  screen.cursorVisible = false;
  StartAnew(update.bytes, screen, drawing);
  update.bytes += kHideCursor;
  std::string text = SizeNotice(frame.columns, frame.rows, terminal);
  if (terminal.columns <= 0 || terminal.rows <= 0) return update;
  text.resize(std::min(text.size(), static_cast<size_t>(terminal.columns)));
  const int row = (terminal.rows - 1) / 2;
  const int column = (terminal.columns - static_cast<int>(text.size())) / 2;
  AppendCursorMove(update.bytes, screen.cursor, row, column);
  update.bytes += text;
  screen.cursor.row = row;
  if (column + static_cast<int>(text.size()) < terminal.columns) {
    screen.cursor.column = column + static_cast<int>(text.size());
  }
  return update;
}

}  // namespace

bool CursorShows(const pc::Frame& frame) {
  const pc::CursorState& c = frame.cursor;
  return !c.hidden && (c.start & 0x1F) <= (c.end & 0x1F) && c.column < frame.columns && c.row < frame.rows;
}

CursorShape ShapeOfCursor(const pc::CursorState& cursor) {
  const int height = cursor.cellHeight == 0 ? 16 : cursor.cellHeight;
  return (cursor.start & 0x1F) * 2 > height ? CursorShape::kUnderline : CursorShape::kBlock;
}

std::string SizeNotice(int neededColumns, int neededRows, TerminalSize terminal) {
  return "Numora Lite needs an " + std::to_string(neededColumns) + "x" + std::to_string(neededRows) +
         " terminal; this one is " + std::to_string(terminal.columns) + "x" + std::to_string(terminal.rows);
}

TerminalUpdate RenderUpdate(std::optional<PresentedScreen> previous, const pc::Frame& frame, TerminalSize terminal,
                            host::ColourDepth depth, const Drawing& drawing) {
  const ScreenPlacement placement = PlaceScreen(terminal, frame.columns, frame.rows);
  const bool continues = previous && previous->terminal == terminal && previous->depth == depth &&
                         previous->placement == placement && previous->drawing == drawing;
  if (!placement.fits) {
    if (continues) return {std::string{}, std::move(*previous)};
    return ShowNotice(frame, terminal, depth, drawing, placement);
  }

  TerminalUpdate update;
  std::string& out = update.bytes;
  PresentedScreen& screen = update.presented;
  const size_t columns = static_cast<size_t>(placement.columns);
  if (continues) {
    screen = std::move(*previous);
  } else {
    screen.terminal = terminal;
    screen.depth = depth;
    screen.placement = placement;
    screen.cells.assign(columns * static_cast<size_t>(placement.rows), host::ShownCell{});
    screen.frame.reset();
    StartAnew(out, screen, drawing);
  }
  // The terminal shows the last frame: when this one looks alike, only rows whose bytes changed
  // can show otherwise.
  const bool sameLook = continues && screen.frame && host::LookAlike(*screen.frame, frame) &&
                        screen.cells.size() == columns * static_cast<size_t>(placement.rows);

  host::FrameLooks looks(frame, depth);
  std::vector<host::ShownCell> cells(columns);
  CellSender writer(out, screen);
  for (int row = 0; row < placement.rows; ++row) {
    const size_t start = static_cast<size_t>(row) * columns;
    if (sameLook && RowBytesEqual(*screen.frame, frame, start, columns)) continue;
    for (size_t c = 0; c < columns; ++c) cells[c] = looks.Cell(start + c);
    for (int column = 0; column < placement.columns; ++column) {
      const host::ShownCell& cell = cells[static_cast<size_t>(column)];
      if (continues && screen.cells[start + static_cast<size_t>(column)] == cell) continue;
      int run = 1;
      if (host::IsBlank(cell))
        while (column + run < placement.columns && cells[static_cast<size_t>(column + run)] == cell) ++run;
      if (run >= kShortestErasedRun && drawing.backgroundErase) {
        writer.Erase(cells.data(), row, column, run);
        column += run - 1;
      } else {
        writer.Write(cells.data(), row, column);
      }
    }
  }
  screen.frame = frame;
  UpdateCursor(out, screen, frame);
  return update;
}

TerminalUpdate FullRepaint(const pc::Frame& frame, TerminalSize terminal, host::ColourDepth depth,
                           const Drawing& drawing) {
  return RenderUpdate(std::nullopt, frame, terminal, depth, drawing);
}

}  // namespace term
