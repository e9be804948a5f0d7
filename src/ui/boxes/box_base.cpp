/*
 * Collects text lines and controls for a framed box, sizes and centres its window, runs it once as
 * a dialog and takes it away. The order is Create, AddLine, Layout, AddControl, Present. Layout
 * turns the width the content asks for into the outer width, which the line writing and the
 * placing of buttons then read.
 */
#include "ui/boxes/box_base.h"

#include <algorithm>

#include "rt/runtime.h"
#include "ui/boxes/box_layout.h"
#include "ui/screen/display_info.h"
#include "ui/screen/screen.h"

namespace {

// Long enough to see which button was chosen before the box goes.
constexpr uint32_t kPauseAfterChoice = 100;
constexpr uint8_t kTitleMargin = 10;
constexpr char kCentredMark = '^';
constexpr char kRightMark = '"';

}  // namespace

void BoxBase::Create(uint8_t frameStyle, const Text& title) {
  dialog_.Create();
  dialog_.Window().SetCaption(title);
  lines_.Release();
  frameStyle_ = frameStyle;
  extraRows_ = 1;
  minimumWidth_ = 10;
  // The width is kept in a byte, so a title of 250 characters is held at 255 instead of wrapping
  // from 260 to 4.
  width_ = static_cast<uint8_t>(std::min<size_t>(title.size() + kTitleMargin, 255));
  controlCount_ = 0;
}

void BoxBase::AddLine(const Text& text) { lines_.Add(text); }

void BoxBase::Destroy() { lines_.Release(); }

// Runs once per Create, as width_ changes its meaning here: interior columns before, frame
// included after. An interior of 30 becomes 32, and a second call would take that 32 for the
// interior.
void BoxBase::Layout() {
  BoxShape shape;
  shape.width = std::max(width_, lines_.LongestLength());
  shape.minimumWidth = minimumWidth_;
  shape.frameStyle = frameStyle_;
  shape.lineCount = lines_.Count();
  shape.extraRows = extraRows_;
  const BoxFrame frame = LayoutBox(shape, DisplayInfo.Columns(), DisplayInfo.Rows());
  width_ = frame.outerWidth;
  dialog_.Window().SetFrame(static_cast<int8_t>(frame.left), static_cast<int8_t>(frame.top),
                            static_cast<int8_t>(frame.right), static_cast<int8_t>(frame.bottom), frameStyle_);
}

// Only the address is kept, so the control must live until Present returns.
void BoxBase::AddControl(Control& control) {
  if (controlCount_ < kMaxControls) controls_[controlCount_++] = &control;
}

uint8_t BoxBase::Present() {
  for (uint8_t i = 0; i < controlCount_; ++i) dialog_.Add(*controls_[i]);
  dialog_.ShowWindow();
  WriteLines();
  const uint8_t code = dialog_.Process();
  rt::Delay(kPauseAfterChoice);
  // Gives up the window and the control list, so another run needs Create again.
  dialog_.Destroy();
  // The controls belong to Run and go with it.
  controlCount_ = 0;
  return code;
}

void BoxBase::WriteLines() {
  const uint8_t body = dialog_.Window().GetBodyColour();
  // width_ is the outer width by now: a framed box 32 wide has its last interior column at 30.
  const auto lastColumn = static_cast<uint8_t>(frameStyle_ == 0 ? width_ : width_ - 2);
  // An int counts here because a byte could never pass a count of 255, and the loop would not end.
  for (int i = 1; i <= lines_.Count(); ++i) {
    const auto row = static_cast<uint8_t>(i);
    const Text line = lines_.Get(row);
    // An empty line keeps its row, and line[0] below needs at least one character.
    if (line.empty()) continue;
    if (line[0] == kCentredMark)
      MainScreen.WriteCentred(row, body, line.substr(1));
    else if (line[0] == kRightMark)
      MainScreen.WriteRight(lastColumn, row, body, line.substr(1));
    else
      MainScreen.WritePlain(1, row, line);
  }
}
