/*
 * Splits a caption into placement and text. The first two characters are copied, put in
 * align-then-line order and consumed one after the other, so the text left over is a view into the
 * caller's string and must not outlive it.
 */
#include "ui/frames/caption_placement.h"

#include <utility>

namespace {

bool IsAlignMark(char c) { return c == '<' || c == '+' || c == '>'; }
bool IsLineMark(char c) { return c == '^' || c == '|' || c == '_'; }

CaptionAlign AlignOf(char mark) {
  if (mark == '<') return CaptionAlign::kLeft;
  if (mark == '>') return CaptionAlign::kRight;
  return CaptionAlign::kCentre;
}

}  // namespace

CaptionPlacement ReadPlacement(std::string_view caption, bool roomForBar) {
  char marks[2] = {caption.size() > 0 ? caption[0] : '\0', caption.size() > 1 ? caption[1] : '\0'};
  // Either order works.
  if (IsLineMark(marks[0]) && IsAlignMark(marks[1])) std::swap(marks[0], marks[1]);

  CaptionPlacement placement;
  size_t used = 0;
  // "_<Total" is swapped to '<' then '_', which gives left, bottom line and "Total". A mark of a
  // kind already taken stays in the text: "<<A" draws "<A".
  if (used < caption.size() && IsAlignMark(marks[used])) placement.align = AlignOf(marks[used++]);
  if (used < caption.size() && IsLineMark(marks[used])) {
    const char mark = marks[used++];
    if (mark == '|' && roomForBar)
      placement.line = CaptionLine::kBar;
    else if (mark == '_')
      placement.line = CaptionLine::kBottom;
  }
  placement.text = caption.substr(used);
  return placement;
}
