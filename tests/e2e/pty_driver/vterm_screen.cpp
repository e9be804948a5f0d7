/*
 * Wraps a libvterm terminal: bytes fed in change its screen, its replies are collected by
 * TakeOutput, and Dump turns the cells into the form the expectation uses. Cursor visibility and
 * mouse mode are not read from the cells; a callback keeps them in props_ as the program's
 * sequences change them.
 */
#include "vterm_screen.h"

#include <cstdio>
#include <string>

namespace e2e {
namespace {

// Six bits go into each byte after the first: U+2502 becomes E2 94 82.
std::string Utf8(uint32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (c >> 18));
    s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

std::string Colour(const VTermColor& c, bool foreground) {
  // The default is a flag set beside an indexed or RGB value, so it must be tested first.
  if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&c) : VTERM_COLOR_IS_DEFAULT_BG(&c)) return "d";
  // The names match ColourName's: index 7 is "a7", 123 is "p123".
  if (VTERM_COLOR_IS_INDEXED(&c)) return (c.indexed.idx < 16 ? "a" : "p") + std::to_string(c.indexed.idx);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "#%02x%02x%02x", c.rgb.red, c.rgb.green, c.rgb.blue);
  return buffer;
}

template <typename Props>
int SetTermProp(VTermProp prop, VTermValue* value, void* user) {
  // `user` is the &props_ given to vterm_screen_set_callbacks. Each property fills its own member
  // of `value`, so `prop` decides which may be read.
  auto* props = static_cast<Props*>(user);
  if (prop == VTERM_PROP_CURSORVISIBLE) props->cursorVisible = value->boolean != 0;
  if (prop == VTERM_PROP_MOUSE) props->mouse = value->number != VTERM_PROP_MOUSE_NONE;
  return 1;
}

}  // namespace

VtermScreen::VtermScreen(int rows, int columns, VtermOptions options)
    : vt_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  vterm_set_utf8(vt_, 1);
  screen_ = vterm_obtain_screen(vt_);
  // libvterm keeps the pointer, so the table must outlive the constructor. All screens can share
  // it, as what differs comes through &props_.
  static VTermScreenCallbacks callbacks{};
  callbacks.settermprop = SetTermProp<Props>;
  vterm_screen_set_callbacks(screen_, &callbacks, &props_);
  vterm_screen_enable_altscreen(screen_, options.altScreen ? 1 : 0);
  // The screen must be reset before use; done after the callbacks are set, the reset reports its
  // starting properties to props_.
  vterm_screen_reset(screen_, 1);
}

VtermScreen::~VtermScreen() { vterm_free(vt_); }

void VtermScreen::Feed(std::string_view bytes) { vterm_input_write(vt_, bytes.data(), bytes.size()); }

std::string VtermScreen::TakeOutput() {
  std::string out;
  char buffer[256];
  while (const size_t n = vterm_output_read(vt_, buffer, sizeof buffer)) out.append(buffer, n);
  return out;
}

ScreenDump VtermScreen::Dump() const {
  ScreenDump dump;
  for (int r = 0; r < rows_; ++r) {
    dump.rows.emplace_back();
    for (int c = 0; c < columns_; ++c) {
      VTermScreenCell cell{};
      vterm_screen_get_cell(screen_, VTermPos{r, c}, &cell);
      DumpCell d;
      // An erased cell has no character and counts as a space; further entries are combining marks
      // on the first.
      d.glyph = cell.chars[0] == 0 ? " " : Utf8(cell.chars[0]);
      for (int i = 1; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) d.glyph += Utf8(cell.chars[i]);
      d.foreground = Colour(cell.fg, true);
      d.background = Colour(cell.bg, false);
      d.bold = cell.attrs.bold != 0;
      d.underline = cell.attrs.underline != 0;
      d.blink = cell.attrs.blink != 0;
      // The dump has no flag for reverse, so it is shown in the colours: a7 on a0 becomes a0 on
      // a7.
      if (cell.attrs.reverse) std::swap(d.foreground, d.background);
      dump.rows.back().push_back(d);
    }
  }
  VTermPos cursor{};
  vterm_state_get_cursorpos(vterm_obtain_state(vt_), &cursor);
  dump.cursor = CursorDump{cursor.row, cursor.col, props_.cursorVisible};
  return dump;
}

}  // namespace e2e
