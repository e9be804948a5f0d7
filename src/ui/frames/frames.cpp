/*
 * Draws boxes, captions and lines as a series of writes to MainScreen. DrawBox is the centre: it
 * either hands the whole job to the header bar or draws the frame first and lays the caption over
 * it, so the caption replaces part of the line beneath. FrameBox and FilledBox are DrawBox with no
 * caption, no margins and one attribute for everything. Coordinates are widened to int for the
 * arithmetic and narrowed again just before each write.
 */
#include "ui/frames/frames.h"

#include <algorithm>

#include "base/text.h"
#include "ui/frames/caption_placement.h"
#include "ui/screen/row_bound_writes.h"
#include "ui/screen/screen.h"

namespace {

// A negative count gives an empty text; cast straight to size_t it would ask for an enormous one.
Text Run(char c, int count) { return Text(static_cast<size_t>(std::max(count, 0)), c); }

uint8_t Column(int column) { return static_cast<uint8_t>(column); }

// Corners, lines and sides in the border attribute, in the order they are drawn.
void DrawFrame(int left, int top, int right, int bottom, uint8_t border, uint8_t body, const FrameCharacters& c,
               bool fill) {
  Screen& s = MainScreen;
  const uint8_t t = Column(top), b = Column(bottom);
  s.WriteAt(Column(left), t, border, Text(1, c.topLeft));
  // The line fills the columns between the corners: a box from 5 to 10 gets 4 characters, in
  // columns 6 to 9.
  s.WriteAt(Column(left + 1), t, border, Run(c.top, right - left - 1));
  s.WriteAt(Column(right), t, border, Text(1, c.topRight));
  for (int row = top + 1; row <= bottom - 1; ++row) {
    s.WriteAt(Column(left), Column(row), border, Text(1, c.left));
    s.WriteAt(Column(right), Column(row), border, Text(1, c.right));
  }
  // Without a column and a row between the sides there is no interior, and the bounds passed below
  // would cross.
  if (fill && right - left > 1 && bottom - top > 1)
    s.FillArea(Column(left + 1), Column(top + 1), Column(right - 1), Column(bottom - 1), body, ' ');
  // Drawn last, so in a box of one row the bottom line replaces the top line.
  s.WriteAt(Column(left), b, border, Text(1, c.bottomLeft));
  s.WriteAt(Column(left + 1), b, border, Run(c.bottom, right - left - 1));
  s.WriteAt(Column(right), b, border, Text(1, c.bottomRight));
}

// Where a caption goes on its line: the row, the columns it starts or ends at, and the
// columns it is centred between.
struct CaptionSpot {
  int row, first, last, centreLeft, centreRight;
};

// Only the top line honours the margins; the other two use the full width between the sides. With
// a box from 1 to 20 and a left margin of 3, a top caption may start at column 5, a bottom one at
// column 2.
CaptionSpot SpotFor(CaptionLine line, int left, int top, int right, int bottom, int leftMargin, int rightMargin) {
  switch (line) {
    case CaptionLine::kTop: {
      const int first = left + 1 + leftMargin, last = right - 1 - rightMargin;
      return {top, first, last, first, last};
    }
    case CaptionLine::kBar: return {top + 1, left + 1, right - 1, left, right};
    case CaptionLine::kBottom: break;
  }
  return {bottom, left + 1, right - 1, left, right};
}

void DrawCaption(int left, int top, int right, int bottom, int leftMargin, int rightMargin, uint8_t border,
                 uint8_t attribute, const FrameCharacters& c, std::string_view caption) {
  const CaptionPlacement place = ReadPlacement(caption, bottom - top > 1);
  // A caption of marks alone ends here, so a lone '|' does not draw the bar's rule either.
  if (place.text.empty()) return;

  // On the top and bottom lines two columns fewer than the line has are allowed, so some of the
  // line stays visible beside a long caption. A box from 1 to 20 leaves 16 characters there and 18
  // in the bar, which has no line to show.
  int room = place.line == CaptionLine::kBar ? right - left - 1 : right - left - 3;
  if (place.line == CaptionLine::kTop) room -= leftMargin + rightMargin;
  // The sign is tested before the cast, since narrow boxes or wide margins make the room negative.
  const std::string_view text = room > 0 ? place.text.substr(0, static_cast<size_t>(room)) : std::string_view{};

  // The bar's rule is drawn even when no room is left for its caption.
  if (place.line == CaptionLine::kBar)
    MainScreen.WriteAt(Column(left), Column(top + 2), border,
                       Text(1, c.leftTee) + Run(c.top, right - left - 1) + Text(1, c.rightTee));
  if (text.empty()) return;

  const CaptionSpot spot = SpotFor(place.line, left, top, right, bottom, leftMargin, rightMargin);
  const uint8_t row = Column(spot.row);
  // Left and right hang the text on one end column, while centring needs both bounds.
  switch (place.align) {
    case CaptionAlign::kLeft: MainScreen.WriteAt(Column(spot.first), row, attribute, text); break;
    case CaptionAlign::kRight: MainScreen.WriteRight(Column(spot.last), row, attribute, text); break;
    case CaptionAlign::kCentre:
      MainScreen.WriteBetween(Column(spot.centreLeft), Column(spot.centreRight), row, attribute, text);
      break;
  }
}

// Takes neither the fill flag nor the margins: the area is always cleared, and placement marks in
// the caption are drawn as ordinary text.
void DrawHeaderBar(int left, int top, int right, int bottom, uint8_t border, uint8_t captionAttribute, uint8_t body,
                   std::string_view caption) {
  Screen& s = MainScreen;
  const int width = right - left + 1;
  // The clearing comes first because it covers the rows of both lines and the caption.
  s.FillArea(Column(left), Column(top), Column(right), Column(bottom), body, ' ');
  s.WriteAt(Column(left), Column(top), border, Run(static_cast<char>(223), width));
  s.WriteAt(Column(left), Column(top + 2), border, Run('_', width));
  // Cut to the bar, so that a long caption cannot run on past the box.
  s.WriteBetween(Column(left), Column(right), Column(top + 1), captionAttribute,
                 caption.substr(0, static_cast<size_t>(std::max(width, 0))));
}

}  // namespace

void DrawBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t leftMargin, uint8_t rightMargin,
             uint8_t border, uint8_t captionAttribute, uint8_t body, uint8_t style, bool fill,
             std::string_view caption) {
  // A named object, so that it lasts through every write below and the early return; a temporary
  // would end at its own semicolon.
  const RowBoundWrites onTheScreen;
  if (style == kHeaderBarStyle) {
    DrawHeaderBar(left, top, right, bottom, border, captionAttribute, body, caption);
    return;
  }
  const FrameCharacters characters = FrameStyleCharacters(style);
  DrawFrame(left, top, right, bottom, border, body, characters, fill);
  if (!caption.empty())
    DrawCaption(left, top, right, bottom, leftMargin, rightMargin, border, captionAttribute, characters, caption);
}

void FrameBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t attribute, uint8_t style) {
  DrawBox(left, top, right, bottom, 0, 0, attribute, attribute, attribute, style, false, {});
}

void FilledBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t attribute, uint8_t style) {
  DrawBox(left, top, right, bottom, 0, 0, attribute, attribute, attribute, style, true, {});
}

// Both end columns are included: 3 to 7 draws 5 characters. If right lies before left, Run makes
// the text empty.
void HorizontalLine(uint8_t left, uint8_t right, uint8_t row, uint8_t attribute, uint8_t style) {
  const RowBoundWrites onTheScreen;
  MainScreen.WriteAt(left, row, attribute, Run(LineCharacter(style), right - left + 1));
}
