// The renderer's bytes fed into a real terminal emulator library: what the emulator then shows
// must be what the PC shows, cell by cell, from a full paint and after each update.
#include <gtest/gtest.h>
#include <vterm.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <random>

#include "host/terminal/renderer.h"
#include "host/text/cp437.h"
#include "host/text/line_drawing.h"
#include "host/text/shown_cells.h"
#include "pc/seam/frame.h"
#include "support/screen_compare.h"

namespace {

using host::ColourDepth;

// Owns the terminal: freeing `vt` also frees `screen`, which is only a view into it. The object
// must stay at one address, because libvterm keeps `this` as the callbacks' user pointer.
struct Emulator {
  // Without UTF-8 it shows each byte as a character of its own, as a Latin-1 terminal does.
  explicit Emulator(int rows, int columns, bool utf8 = true) : vt(vterm_new(rows, columns)) {
    vterm_set_utf8(vt, utf8 ? 1 : 0);
    screen = vterm_obtain_screen(vt);
    // Static because libvterm keeps the pointer to the table and does not copy it. All emulators
    // can share one table: the lambda captures nothing and finds its own object through `user`.
    static VTermScreenCallbacks callbacks{};
    callbacks.settermprop = [](VTermProp prop, VTermValue* value, void* user) {
      if (prop == VTERM_PROP_CURSORVISIBLE) static_cast<Emulator*>(user)->cursorVisible = value->boolean;
      return 1;
    };
    vterm_screen_set_callbacks(screen, &callbacks, this);
    // libvterm wants a reset before the first input. It comes after the callbacks are set, so that
    // properties announced by the reset reach `cursorVisible` too.
    vterm_screen_reset(screen, 1);
  }
  ~Emulator() { vterm_free(vt); }
  void Feed(const std::string& bytes) { vterm_input_write(vt, bytes.data(), bytes.size()); }
  VTermScreenCell Cell(int row, int column) const {
    VTermScreenCell cell{};
    vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
    return cell;
  }
  VTerm* vt;
  VTermScreen* screen;
  bool cursorVisible = true;
};

// An 80x25 screen that covers the whole range of both bytes. Characters run through all 256 codes,
// and the attribute goes up by one every seven cells, reaching 255 at cell 1785 of 2000. Cell 300
// holds character 44 with attribute 42.
pc::Frame PatternFrame(bool mono) {
  pc::Frame f;
  f.monochrome = mono;
  f.cells.resize(80 * 25 * 2);
  for (int i = 0; i < 80 * 25; ++i) {
    f.cells[static_cast<size_t>(i * 2)] = static_cast<uint8_t>(i % 256);
    f.cells[static_cast<size_t>(i * 2 + 1)] = static_cast<uint8_t>((i / 7) % 256);
  }
  if (mono) {
    // Grey levels in the DAC's six-bit range, one for each block of eight entries. The palette
    // below picks entries 0, 8, 0x10 and 0x18, so attribute colour 0 is 0x00, 1 to 7 are 0x2A, 8
    // is 0x15 and 9 to 15 are 0x3F.
    static constexpr uint8_t kLevels[4] = {0x00, 0x2A, 0x15, 0x3F};
    for (int i = 0; i < 256; ++i)
      for (int c = 0; c < 3; ++c) f.dac[static_cast<size_t>(i * 3 + c)] = kLevels[(i / 8) % 4];
    f.attributePalette = {0, 8, 8, 8, 8, 8, 8, 8, 0x10, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18, 0x18};
  } else {
    for (int i = 0; i < 64; ++i) {
      // Each channel adds a strong bit worth 0x2A and a weak one worth 0x15, both together giving
      // the full 0x3F. Red takes bits 2 and 5, green 1 and 4, blue 0 and 3. Entry 0x14 has bits 2
      // and 4 set: red 0x2A, green 0x15, blue 0, which is brown.
      f.dac[static_cast<size_t>(i * 3)] = static_cast<uint8_t>(((i >> 2) & 1) * 0x2A + ((i >> 5) & 1) * 0x15);
      f.dac[static_cast<size_t>(i * 3 + 1)] = static_cast<uint8_t>(((i >> 1) & 1) * 0x2A + ((i >> 4) & 1) * 0x15);
      f.dac[static_cast<size_t>(i * 3 + 2)] = static_cast<uint8_t>((i & 1) * 0x2A + ((i >> 3) & 1) * 0x15);
    }
    // Colour 6 goes to 0x14 for brown, since entry 6 would be a dark yellow. The bright half
    // starts at 0x38, where all three weak bits are set.
    f.attributePalette = {0, 1, 2, 3, 4, 5, 0x14, 7, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F};
  }
  f.cursor = {10, 5, 13, 14, false, 16};
  return f;
}

// A direct colour is compared by its RGB value, whatever form the cell holds it in. An indexed one
// must have been sent as that index: an RGB colour that looks the same fails. `seen` is taken by
// value because the conversion overwrites it.
bool SameColour(const Emulator& e, VTermColor seen, const host::TerminalColour& wanted) {
  if (wanted.kind == host::TerminalColour::Kind::kDirect) {
    vterm_screen_convert_color_to_rgb(e.screen, &seen);
    return seen.rgb.red == wanted.rgb.r && seen.rgb.green == wanted.rgb.g && seen.rgb.blue == wanted.rgb.b;
  }
  return VTERM_COLOR_IS_INDEXED(&seen) && seen.indexed.idx == wanted.index;
}

// Spelled like the overload for a wanted colour, so that both sides of a failure message can be
// compared directly.
std::string Name(const Emulator& e, VTermColor colour) {
  char text[16];
  if (VTERM_COLOR_IS_INDEXED(&colour)) {
    std::snprintf(text, sizeof text, "index %d", colour.indexed.idx);
  } else {
    vterm_screen_convert_color_to_rgb(e.screen, &colour);
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.rgb.red, colour.rgb.green, colour.rgb.blue);
  }
  return text;
}

std::string Name(const host::TerminalColour& colour) {
  char text[16];
  if (colour.kind == host::TerminalColour::Kind::kDirect)
    std::snprintf(text, sizeof text, "#%02X%02X%02X", colour.rgb.r, colour.rgb.g, colour.rgb.b);
  else
    std::snprintf(text, sizeof text, "index %d", colour.index);
  return text;
}

// Encodes up to three bytes, so `c` must be below 0x10000. U+2554 becomes E2 95 94.
std::string Utf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// Every cell as the PC shows it; the first difference is named by the PC's cell.
::testing::AssertionResult Shows(const Emulator& e, const pc::Frame& frame, host::ColourDepth depth, int originRow,
                                 int originColumn, host::Charset charset = host::Charset::kUtf8) {
  using support::CellDifference;
  const auto cells = host::ShowFrame(frame, depth);
  const auto onOff = [](bool on) { return std::string(on ? "on" : "off"); };
  for (int row = 0; row < frame.rows; ++row)
    for (int column = 0; column < frame.columns; ++column) {
      const host::ShownCell& want = cells[static_cast<size_t>(row * frame.columns + column)];
      // The origin is where the PC's top left cell lies in the emulator, not 0,0 when the terminal
      // is larger than the screen.
      const VTermScreenCell got = e.Cell(row + originRow, column + originColumn);
      const char32_t glyph = host::IsBlank(want)               ? U' '
                             : charset == host::Charset::kUtf8 ? host::Cp437ToUnicode(want.character)
                                                               : host::ShownFallbackGlyph(want.character);
      // libvterm reports an erased cell as character 0. Reading it as a space lets a blank pass
      // whether it was erased or written.
      const char32_t shown = got.chars[0] == 0 ? U' ' : got.chars[0];
      const int c = column + 1, r = row + 1;
      std::string difference;
      // Glyph, background and underline are checked on every cell, as they show even where there
      // is no glyph. Foreground, bold and blink are skipped for a blank, where the renderer may
      // leave any value without a visible difference.
      if (shown != glyph)
        difference = CellDifference(c, r, "glyph", "'" + Utf8(shown) + "'", "'" + Utf8(glyph) + "'");
      else if (!SameColour(e, got.bg, want.style.background))
        difference = CellDifference(c, r, "background", Name(e, got.bg), Name(want.style.background));
      else if (static_cast<bool>(got.attrs.underline) != want.style.underline)
        difference = CellDifference(c, r, "underline", onOff(got.attrs.underline), onOff(want.style.underline));
      else if (host::IsBlank(want))
        continue;
      else if (!SameColour(e, got.fg, want.style.foreground))
        difference = CellDifference(c, r, "foreground", Name(e, got.fg), Name(want.style.foreground));
      else if (static_cast<bool>(got.attrs.bold) != want.style.bold)
        difference = CellDifference(c, r, "bold", onOff(got.attrs.bold), onOff(want.style.bold));
      else if (static_cast<bool>(got.attrs.blink) != want.style.blink)
        difference = CellDifference(c, r, "blink", onOff(got.attrs.blink), onOff(want.style.blink));
      if (!difference.empty()) return ::testing::AssertionFailure() << difference;
    }
  return ::testing::AssertionSuccess();
}

TEST(RendererInAnEmulator, AFullPaintShowsEveryCellInEachColourDepth) {
  for (const bool mono : {false, true})
    for (const host::ColourDepth depth :
         {host::ColourDepth::kTrueColour, host::ColourDepth::kIndexed256, host::ColourDepth::kAnsi16}) {
      SCOPED_TRACE(std::to_string(mono) + " " + std::to_string(static_cast<int>(depth)));
      Emulator e(25, 80);
      const pc::Frame f = PatternFrame(mono);
      // With no presented screen to build on, the renderer has to paint everything.
      e.Feed(term::RenderUpdate(std::nullopt, f, {80, 25}, depth).bytes);
      EXPECT_TRUE(Shows(e, f, depth, 0, 0));
      // Painting moves the cursor over the whole screen, so the bytes must end by putting it back
      // on the frame's cursor cell, column 10 of row 5 counted from zero.
      VTermPos cursor;
      vterm_state_get_cursorpos(vterm_obtain_state(e.vt), &cursor);
      EXPECT_EQ(cursor.row, 5);
      EXPECT_EQ(cursor.col, 10);
      EXPECT_TRUE(e.cursorVisible);
    }
}

bool AllAscii(const std::string& bytes) {
  // Without the cast, bytes from 0x80 up would be negative where `char` is signed, and would pass
  // as ASCII.
  return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// A terminal that shows no UTF-8: every code's fallback glyph, in ASCII bytes only, and the
// terminal's set switched back and forth as updates change single cells.
TEST(RendererInAnEmulator, TheLineDrawingFallbackShowsEveryCellInBytesOfAscii) {
  using host::Charset;
  for (const host::ColourDepth depth : {host::ColourDepth::kTrueColour, host::ColourDepth::kAnsi16}) {
    Emulator e(30, 100, false);
    pc::Frame f = PatternFrame(false);
    auto update = term::RenderUpdate(std::nullopt, f, {100, 30}, depth, {.charset = Charset::kLineDrawing});
    EXPECT_TRUE(AllAscii(update.bytes));
    e.Feed(update.bytes);
    // The 80x25 screen is centred in 100x30: (30 - 25) / 2 gives row 2 and (100 - 80) / 2 gives
    // column 10. A failure stops the test, since each later update builds on this screen.
    ASSERT_TRUE(Shows(e, f, depth, 2, 10, Charset::kLineDrawing));
    std::optional<term::PresentedScreen> presented = update.presented;
    std::mt19937 random(11);
    for (int step = 0; step < 60; ++step) {
      // `%` binds before `&`, so the index is rounded down to an even one, 1235 to 1234: only
      // character bytes change, and attributes stay.
      for (int i = 0; i < 30; ++i) f.cells[random() % f.cells.size() & ~size_t{1}] = static_cast<uint8_t>(random());
      update = term::RenderUpdate(presented, f, {100, 30}, depth, {.charset = Charset::kLineDrawing});
      // The next update is worked out against what this one left on the terminal, so each result
      // must be handed on and each update's bytes fed, in order.
      presented = update.presented;
      EXPECT_TRUE(AllAscii(update.bytes));
      e.Feed(update.bytes);
      ASSERT_TRUE(Shows(e, f, depth, 2, 10, Charset::kLineDrawing)) << "step " << step;
    }
    // A change of character set is a whole new screen.
    update = term::RenderUpdate(presented, f, {100, 30}, depth, {.charset = Charset::kUtf8});
    // A fresh emulator has seen none of the earlier bytes, so it can show the frame only if the
    // update redraws every cell.
    Emulator utf8(30, 100);
    utf8.Feed(update.bytes);
    EXPECT_TRUE(Shows(utf8, f, depth, 2, 10));
  }
}

// A terminal whose erase does not fill in the background (GNU screen's default) gets blank runs
// written as blanks; the screen shows the same.
TEST(RendererInAnEmulator, WithoutBackgroundEraseBlanksAreWritten) {
  pc::Frame f = PatternFrame(false);
  for (size_t i = 0; i < f.cells.size(); i += 2) {
    const bool text = i / 2 % 80 < 5;
    f.cells[i] = text ? 'x' : ' ';
    // Blanks get backgrounds 1 to 7 by row, starting again at row 7. None is 0, so a blank run
    // that was skipped would show as a wrong background.
    f.cells[i + 1] = static_cast<uint8_t>(text ? 0x1E : 0x10 + i / 160 % 7 * 0x10);
  }
  const auto erases = [](const std::string& bytes) {
    // A capital X ends the erase-character sequence. The text on screen is a lower-case x, so it
    // cannot be mistaken for one.
    return bytes.find("\x1b[K") != std::string::npos || bytes.find("X") != std::string::npos;
  };
  // Shows that this frame does bring out erases by default; otherwise finding none below would
  // prove nothing.
  EXPECT_TRUE(erases(term::RenderUpdate(std::nullopt, f, {80, 25}, host::ColourDepth::kAnsi16).bytes));
  const auto update =
      term::RenderUpdate(std::nullopt, f, {80, 25}, host::ColourDepth::kAnsi16, {.backgroundErase = false});
  EXPECT_FALSE(erases(update.bytes));
  Emulator e(25, 80);
  e.Feed(update.bytes);
  EXPECT_TRUE(Shows(e, f, host::ColourDepth::kAnsi16, 0, 0));
}

TEST(RendererInAnEmulator, UpdatesKeepTheEmulatorInStepWithThePc) {
  // A fixed seed, so that a failing step comes back on the next run.
  std::mt19937 random(7);
  for (const host::ColourDepth depth :
       {host::ColourDepth::kTrueColour, host::ColourDepth::kIndexed256, host::ColourDepth::kAnsi16}) {
    Emulator e(30, 100);  // a larger terminal: the screen is centred
    pc::Frame f = PatternFrame(false);
    std::optional<term::PresentedScreen> presented;
    for (int step = 0; step < 60; ++step) {
      const int changes = static_cast<int>(random() % 40);
      // Any byte may change, character or attribute. `changes` can be 0, which leaves an update
      // with no cell touched.
      for (int i = 0; i < changes; ++i) f.cells[random() % f.cells.size()] = static_cast<uint8_t>(random());
      // Steps 9, 19 and so on up to 59. Colours shift while the cells may stay as they were, so
      // comparing cell bytes alone would miss it; a level of 63 goes to 47, then 35.
      if (step % 10 == 9)  // a fade step: the DAC alone changes
        for (auto& v : f.dac) v = static_cast<uint8_t>(v * 3 / 4);
      // Hidden on steps 3, 10, 17 and so on, and shown again on the step after, so both directions
      // of the switch are tried.
      f.cursor.hidden = step % 7 == 3;
      f.cursor.column = static_cast<uint8_t>(random() % 80);
      auto update = term::RenderUpdate(presented, f, {100, 30}, depth);
      presented = update.presented;
      e.Feed(update.bytes);
      ASSERT_TRUE(Shows(e, f, depth, 2, 10)) << "step " << step << " depth " << static_cast<int>(depth);
      EXPECT_EQ(e.cursorVisible, !f.cursor.hidden);
    }
  }
}

}  // namespace
