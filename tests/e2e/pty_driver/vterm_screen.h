#pragma once
// libvterm as a terminal: bytes in, cells out in the dump's terms.
#include <string_view>

#include <vterm.h>

#include "screen_dump.h"

namespace e2e {

struct VtermOptions {
  bool altScreen = true;  // false: a terminal without the alternate screen, as the Linux console
};

class VtermScreen {
 public:
  VtermScreen(int rows, int columns, VtermOptions options = {});
  ~VtermScreen();
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;

  void Feed(std::string_view bytes);
  // What the terminal answers (to queries), to hand back to the program.
  std::string TakeOutput();
  ScreenDump Dump() const;
  // The program has asked for mouse reports; a terminal sends none otherwise.
  bool MouseReporting() const { return props_.mouse; }

 private:
  VTerm* vt_;
  VTermScreen* screen_;
  int rows_, columns_;
  struct Props {
    bool cursorVisible = true;
    bool mouse = false;
  } props_;
};

}  // namespace e2e
