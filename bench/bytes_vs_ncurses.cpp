// Bytes sent to the terminal for the frames of a scripted run: our renderer next to ncurses
// drawing the same sequence of frames, both in 16 colours.
#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <clocale>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/main_sequence.h"
#include "host/terminal/renderer.h"
#include "host/text/cp437.h"
#include "host/text/shown_cells.h"
#include "support/session.h"

namespace {

// Queues the whole key script on the session's host first, then runs the program through it and
// copies out the frames the host recorded. The three measurements all work from this one list, so
// they count the same pictures.
std::vector<pc::Frame> ScriptedRun() {
  support::Session s;
  s.host.Key(1500, "Space");  // leave the splash screen
  int64_t t = 3000;
  for (const char* key : {"Down", "Enter", "Ctrl+F5", "Right", "Right", "Down", "Enter", "Enter", "Up", "Up", "Enter",
                          "Enter", "Up", "Enter", "Enter", "Enter"}) {
    // Sixteen keys, 700 apart, so the last one falls at 3000 + 15 * 700 = 13500.
    s.host.Key(t, key);
    t += 700;
  }
  s.Run(RunNumora);
  std::vector<pc::Frame> frames;
  for (const auto& f : s.host.Frames()) frames.push_back(f.frame);
  return frames;
}

// Renders each frame against the state the update before it returned. The first frame has no such
// state, so it starts from an empty optional.
size_t OurBytes(const std::vector<pc::Frame>& frames) {
  size_t total = 0;
  std::optional<term::PresentedScreen> presented;
  for (const auto& f : frames) {
    auto update = term::RenderUpdate(presented, f, {80, 25}, host::ColourDepth::kAnsi16);
    total += update.bytes.size();
    presented = update.presented;
  }
  return total;
}

size_t NcursesBytes(const std::vector<pc::Frame>& frames) {
  // ncurses writes to the file's descriptor, so the file must have one.
  FILE* out = std::tmpfile();
  FILE* in = std::fopen("/dev/null", "r");
  // The terminal type is named here, so the figure does not depend on TERM, and the output goes to
  // the temporary file, which leaves stdout free for the result.
  SCREEN* screen = newterm("xterm-256color", out, in);
  set_term(screen);
  start_color();
  // Colour pairs are numbered from 1 as new combinations turn up, because init_pair cannot
  // redefine pair 0, the default colours.
  std::map<int, short> pairs;
  for (const auto& f : frames) {
    const auto cells = host::ShowFrame(f, host::ColourDepth::kAnsi16);
    for (int row = 0; row < 25; ++row)
      for (int column = 0; column < 80; ++column) {
        const auto& c = cells[static_cast<size_t>(row * 80 + column)];
        // One number per combination while the background index stays below 16: foreground 7 on
        // background 1 gives 113.
        const int key = c.style.foreground.index * 16 + c.style.background.index;
        auto [it, fresh] = pairs.try_emplace(key, static_cast<short>(pairs.size() + 1));
        if (fresh) init_pair(it->second, c.style.foreground.index, c.style.background.index);
        wchar_t glyph[2] = {static_cast<wchar_t>(host::Cp437ToUnicode(c.character)), 0};
        // A leading zero would make the string empty, and the cell would get no character of its
        // own.
        if (glyph[0] == 0) glyph[0] = L' ';
        cchar_t cc;
        attr_t attrs =
            (c.style.bold ? A_BOLD : 0) | (c.style.underline ? A_UNDERLINE : 0) | (c.style.blink ? A_BLINK : 0);
        setcchar(&cc, glyph, attrs, it->second, nullptr);
        mvadd_wch(row, column, &cc);
      }
    // Once per frame: ncurses sends the difference from its last refresh, so refreshing less often
    // would merge frames and lower the count.
    refresh();
  }
  // Writes the sequences that restore the terminal, so these count in the total, as do those from
  // the start.
  endwin();
  std::fflush(out);
  delscreen(screen);
  std::fseek(out, 0, SEEK_END);
  const auto total = static_cast<size_t>(std::ftell(out));
  std::fclose(out);
  std::fclose(in);
  return total;
}

int Utf8Length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

// No terminal program can send less: the UTF-8 bytes of every cell that changed, plus one cursor
// move ("ESC [ row ; column H") to the start of each run of changed cells.
size_t LowerBound(const std::vector<pc::Frame>& frames) {
  size_t total = 0;
  std::vector<host::ShownCell> before;
  for (const auto& f : frames) {
    const auto cells = host::ShowFrame(f, host::ColourDepth::kAnsi16);
    for (int row = 0; row < 25; ++row) {
      // A run never continues onto the next row, so each row with changes pays for at least one
      // cursor move.
      bool inRun = false;
      for (int column = 0; column < 80; ++column) {
        const auto i = static_cast<size_t>(row * 80 + column);
        // Nothing precedes the first frame, so all its cells count as changed.
        const bool changed = before.empty() || !(cells[i] == before[i]);
        // The 4 is ESC, "[", ";" and "H"; the digits come on top. Row index 4, column index 11
        // gives "5;12" between them, 7 bytes in all.
        if (changed && !inRun) total += 4 + std::to_string(row + 1).size() + std::to_string(column + 1).size();
        if (changed) total += static_cast<size_t>(Utf8Length(host::Cp437ToUnicode(cells[i].character)));
        inRun = changed;
      }
    }
    before = cells;
  }
  return total;
}

}  // namespace

int main() {
  // Must come before newterm: ncurses takes the encoding of wide characters from the locale.
  std::setlocale(LC_ALL, "C.UTF-8");
  const auto frames = ScriptedRun();
  const size_t ours = OurBytes(frames), theirs = NcursesBytes(frames), least = LowerBound(frames);
  std::printf(
      "%zu frames: renderer %zu bytes, ncurses %zu bytes (%.2fx); lower bound %zu bytes (renderer %.2fx, ncurses "
      "%.2fx)\n",
      frames.size(), ours, theirs, static_cast<double>(ours) / static_cast<double>(theirs), least,
      static_cast<double>(ours) / static_cast<double>(least), static_cast<double>(theirs) / static_cast<double>(least));
  return 0;
}
