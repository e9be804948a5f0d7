#pragma once
// The console layer, written once above the run time's seam: text colours, a window, clearing,
// writing through direct video with scrolling, cursor placement, the Ctrl-Break switch and the
// keyboard reads.
#include <cstdint>
#include <string_view>

#include "rt/text_window.h"

namespace rt {

class Console {
 public:
  // At start: a display in a graphics mode goes to 80-column colour text; the window is the whole
  // screen, the attribute light grey on black.
  void Start();

  uint8_t TextAttr() const { return window_.attr; }
  void SetTextAttr(uint8_t attr) { window_.attr = attr; }
  void TextColor(uint8_t colour) { window_.Colour(colour); }
  void TextBackground(uint8_t colour) { window_.Background(colour); }

  // 1-based, inclusive. Ignored when the rectangle is not on the display; otherwise the
  // cursor goes to its top-left cell.
  void Window(int x1, int y1, int x2, int y2);
  int WindowLeft() const { return window_.left + 1; }
  int WindowTop() const { return window_.top + 1; }
  int WindowRight() const { return window_.right + 1; }
  int WindowBottom() const { return window_.bottom + 1; }
  int ScreenRows() const { return rows_; }

  void ClrScr();
  void GotoXY(int x, int y);  // relative to the window; ignored outside it
  int WhereX() const;
  int WhereY() const;

  void Write(std::string_view text);
  void WriteLine(std::string_view text);

  void SetCheckBreak(bool on) { checkBreak_ = on; }

  bool KeyPressed();
  uint8_t ReadKey();

 private:
  void CheckForBreak();

  TextWindow window_;
  int rows_ = 25;
  bool checkBreak_ = true;
  bool pendingScan_ = false;
  uint8_t scan_ = 0;
};

// The layer's calls as the program makes them, on the run time's console.
void StartConsole();
int ScreenRows();  // the rows the console layer found at its start
void TextColor(uint8_t colour);
void TextBackground(uint8_t colour);
void Window(int x1, int y1, int x2, int y2);
void ClrScr();
void GotoXY(int x, int y);
int WhereX();
int WhereY();
void WriteLn(std::string_view text = {});
void SetCheckBreak(bool on);
bool KeyPressed();
uint8_t ReadKey();

}  // namespace rt
