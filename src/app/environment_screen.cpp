#include "app/environment_screen.h"

#include <array>

#include "app/flush_keyboard.h"
#include "base/text.h"
#include "ui/boxes/message_box.h"
#include "ui/screen/copies.h"
#include "ui/screen/display_info.h"
#include "ui/screen/screen.h"
#include "ui/windows/movable_window.h"

namespace {

constexpr uint8_t kGreen = 2;
constexpr char kMediumShade = static_cast<char>(177);
constexpr char kLowerHalf = static_cast<char>(220);
constexpr char kFullBlock = static_cast<char>(219);

// Every line is centred in this width, which makes the box as wide.
constexpr uint8_t kLineWidth = 62;

// Drawn off the screen and shown in one step: green shaded stripes on the even columns, as many
// rows as the display has, so that the farewell later clears the whole display.
void ShowStripedBackground() {
  const uint8_t rows = DisplayInfo.Rows();
  const Text stripe(rows, kMediumShade);
  Screen background;
  background.Init();
  background.Create(DisplayInfo.Columns(), rows, kGreen);
  for (uint8_t column = 2; column <= DisplayInfo.Columns(); column += 2)
    background.WriteVertical(column, 1, kGreen, stripe);
  Display(background);
  background.Done(false);
}

// A small tree, its tiers and trunk centred on the same column, above the plea.
const std::array<Text, 15> kLines = {
    "",
    Text(1, kLowerHalf),
    Text(3, kLowerHalf),
    Text(5, kLowerHalf),
    Text(7, kLowerHalf),
    Text(1, kFullBlock),
    "",
    "Sorry for the annoying Environmental message, but",
    "we here at ZiduroDevi just wanted to let you know",
    "that we fully support the effort to halt reckless",
    "deforestation, especially of the Tropical Rain Forests,",
    "where a great many quorvas like to make their home.",
    "Please do your part in saving our planet.  Write to your",
    "House Representative and Senator.  May the Quorvas Run Free!",
    "",
};

constexpr uint8_t kBorder = 31;   // white on blue
constexpr uint8_t kBody = 18;     // green on blue
constexpr uint8_t kCaption = 27;  // light cyan on blue

}  // namespace

void EnvironmentScreen() {
  FlushKeyboard();  // keys left from the menu and the exit prompt must not dismiss the box
  ShowStripedBackground();

  MessageBox box;
  box.Create(1, " Save the Quorvas ");
  for (const Text& line : kLines) box.AddLine(line.empty() ? line : CenterText(line, kLineWidth, ' '));
  MainScreen.HideCursor();  // showing the background made it visible
  MovableWindow& window = box.GetDialog().Window();
  window.SetColours(kBorder, kBody, kCaption, kCaption);
  window.SetCloseBox(false);
  box.Run();
  box.Destroy();
}
