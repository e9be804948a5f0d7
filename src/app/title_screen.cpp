#include "app/title_screen.h"

#include <array>
#include <string_view>

#include "app/app_state.h"
#include "base/text.h"
#include "ui/frames/frames.h"
#include "ui/look/input_colours.h"
#include "ui/look/look_defaults.h"
#include "ui/screen/screen.h"

namespace {

// The maker's name in block letters, sketched with '#' for a full block and '[' / ']' for the
// left and right half blocks. Strokes are two columns wide, letters six (the I two), two
// columns apart.
constexpr std::array<std::string_view, 5> kLogoSketch = {
    "######  ##  #####   ##  ##  #####   ######  #####   ######  ##  ##  ##",
    "    ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##      ##  ##  ##",
    "  ##    ##  ##  ##  ##  ##  #####   ##  ##  ##  ##  #####   ]#[]#[  ##",
    "##      ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##  ##       ####   ##",
    "######  ##  #####   ######  ##  ##  ######  #####   ######    ##    ##",
};

Text LogoRow(std::string_view sketch) {
  Text row;
  for (const char c : sketch) {
    switch (c) {
      case '#': row.push_back(static_cast<char>(219)); break;
      case '[': row.push_back(static_cast<char>(221)); break;
      case ']': row.push_back(static_cast<char>(222)); break;
      default: row.push_back(' '); break;
    }
  }
  return row;
}

// Every window, menu and shadow made from here on takes these.
void SetTheLook() {
  LookDefaults.SetWindowColours(25, 31, 26, 26);
  LookDefaults.SetMenuColours(27, 31, 31, 112, 112, 27, 26, 24);
  InputColours.SetLabelColours(31, 31, 31, 31);
  InputColours.SetInactiveColours(112, 112, 112, 112);
  SetShadow(kShadowDownRight, 8, ' ');
}

constexpr uint8_t kBackground = 114;  // green on light grey
constexpr uint8_t kBar = 112;         // black on light grey
constexpr uint8_t kPanel = 42;        // light green on green
constexpr uint8_t kProduct = 116;     // red on light grey
constexpr char kMediumShade = static_cast<char>(177);
constexpr char kVerticalLine = static_cast<char>(179);

}  // namespace

void TitleScreen() {
  SetTheLook();
  MainScreen.HideCursor();
  MainScreen.Clear(kBackground, kMediumShade);
  FilledBox(1, 1, 80, 1, kBar, 0);
  FilledBox(1, 25, 80, 25, kBar, 0);
  FilledBox(3, 5, 78, 11, kPanel, 0);
  for (size_t i = 0; i < kLogoSketch.size(); ++i)
    MainScreen.WritePlain(5, static_cast<uint8_t>(6 + i), LogoRow(kLogoSketch[i]));
  MainScreen.WriteAt(2, 25, kProduct, "Numora Lite 1.0");
  MainScreen.WriteAt(19, 25, kBar, Text(1, kVerticalLine));
  MainScreen.WriteBetween(1, 80, 1, kProduct, "Numora Lite - Megabloom Edition");
  QuitRequested = false;
  MusicOn = true;
}
