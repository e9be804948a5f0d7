/*
 * Works out and paints the L-shaped shadow of a box from the shared ShadowSettings. ShadowArea
 * grows the box towards the shadow's side and clips it to the screen; DrawShadow then cuts what
 * lies outside the box into two strips and shades each. The settings are read afresh on every
 * call, so a change between two calls moves or resizes the area for the same box.
 */
#include "ui/frames/shadows.h"

#include <algorithm>

#include "ui/screen/screen.h"

TShadowSettings ShadowSettings;

void TShadowSettings::Init() { *this = TShadowSettings{}; }

void SetShadow(uint8_t position, uint8_t attribute, char character) {
  ShadowSettings.position = position;
  ShadowSettings.attribute = attribute;
  ShadowSettings.character = character;
}

namespace {

struct Strip {
  int left, top, right, bottom;
};

// The two strips of a shadow for a box, within the clipped area (l, t, r, b).
void StripsFor(int left, int top, int right, int bottom, int l, int t, int r, int b, Strip (&strips)[2]) {
  // Outer edges come from the clipped area, inner ones from the box. Down and right with width 2
  // and depth 1, a box (10, 5)-(20, 8) has the area (10, 5)-(22, 9) and the strips (12, 9)-(22, 9)
  // and (21, 6)-(22, 8), which do not overlap.
  const int w = ShadowSettings.width, d = ShadowSettings.depth;
  switch (ShadowSettings.position) {
    case kShadowUpLeft:
      strips[0] = {l, t, left - 1, bottom - d};
      strips[1] = {left, t, right - w, top - 1};
      break;
    case kShadowUpRight:
      strips[0] = {left + w, t, r, top - 1};
      strips[1] = {right + 1, top, r, bottom - d};
      break;
    case kShadowDownLeft:
      strips[0] = {l, top + d, left - 1, b};
      strips[1] = {left, bottom + 1, right - w, b};
      break;
    default:
      strips[0] = {left + w, bottom + 1, r, b};
      strips[1] = {right + 1, top + d, r, bottom};
      break;
  }
}

void Shade(const Strip& strip) {
  // A box against the screen's edge has a strip clipped away, and its bounds arrive crossed.
  if (strip.left > strip.right || strip.top > strip.bottom) return;
  const auto u = [](int v) { return static_cast<uint8_t>(v); };
  if (ShadowSettings.character == ' ')
    MainScreen.SetAttributes(u(strip.left), u(strip.top), u(strip.right), u(strip.bottom), ShadowSettings.attribute);
  else
    MainScreen.FillArea(u(strip.left), u(strip.top), u(strip.right), u(strip.bottom), ShadowSettings.attribute,
                        ShadowSettings.character);
}

}  // namespace

void ShadowArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, CellRect& area) {
  const int w = ShadowSettings.width, d = ShadowSettings.depth;
  // Signed ints, because column 1 less a width of 2 must become -1 and be clipped to 1, not wrap
  // to 255.
  int l = left, t = top, r = right, b = bottom;
  switch (ShadowSettings.position) {
    case kShadowUpLeft:
      l -= w;
      t -= d;
      break;
    case kShadowUpRight:
      t -= d;
      r += w;
      break;
    case kShadowDownLeft:
      l -= w;
      b += d;
      break;
    // Any other position counts as down and right, here and in StripsFor; the two switches must
    // agree, or the strips would not fit the area.
    default:
      r += w;
      b += d;
      break;
  }
  area.left = static_cast<uint8_t>(std::max(l, 1));
  area.top = static_cast<uint8_t>(std::max(t, 1));
  area.right = static_cast<uint8_t>(std::min(r, static_cast<int>(MainScreen.Width())));
  area.bottom = static_cast<uint8_t>(std::min(b, static_cast<int>(MainScreen.Depth())));
}

void DrawShadow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom) {
  CellRect area;
  ShadowArea(left, top, right, bottom, area);
  Strip strips[2];
  StripsFor(left, top, right, bottom, area.left, area.top, area.right, area.bottom, strips);
  Shade(strips[0]);
  Shade(strips[1]);
}
