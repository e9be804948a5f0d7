#include "app/about_box.h"

#include <array>

#include "base/text.h"
#include "ui/boxes/message_box.h"

namespace {

// Every line filled to this width, so that the box is as wide as the widest.
constexpr uint8_t kLineWidth = 40;

constexpr std::array<const char*, 9> kLines = {
    "",
    "",
    "Numora Lite",
    "ZiduroDevi's Lottery Number Generator",
    "Megabloom Edition, v1.0",
    "",
    "Copyright (c) 1994-1995 ZiduroDevi",
    "All Rights Reserved.",
    "",
};

}  // namespace

void AboutBox() {
  MessageBox box;
  box.Create(1, " About Numora ");
  // Black on light grey, with a light green close mark.
  box.GetDialog().Window().SetColours(112, 112, 112, 122);
  for (const char* line : kLines) {
    const Text text(line);
    box.AddLine(text.empty() ? text : CenterText(text, kLineWidth, ' '));
  }
  box.Run();
  box.Destroy();
}
