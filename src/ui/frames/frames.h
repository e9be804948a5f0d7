#pragma once
// Frames, boxes with captions and horizontal lines on MainScreen, relative to its writing
// area when one is in force; a line that would pass the screen's right edge stops there.
// Shadows come with them (ui/frames/shadows.h).
#include <cstdint>
#include <string_view>

#include "ui/frames/frame_styles.h"
#include "ui/frames/shadows.h"

// A box in a frame style (frame_styles.h), its interior filled with spaces in `body` when
// `fill` is set. A caption may open with up to two placement marks, in either order:
// '<' '+' '>' left, centre (the default), right; '^' '|' '_' top line (the default), a bar
// under the top line, bottom line. Without a mark it goes centred on the top line, between
// the margins. Style 6 is a header bar: top line, caption row and a line under it.
void DrawBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t leftMargin, uint8_t rightMargin,
             uint8_t border, uint8_t captionAttribute, uint8_t body, uint8_t style, bool fill,
             std::string_view caption);

// A frame alone; the interior stays as it was.
void FrameBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t attribute, uint8_t style);

// A frame with its interior made spaces in the attribute.
void FilledBox(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, uint8_t attribute, uint8_t style);

// One row of the style's line character from the left to the right column.
void HorizontalLine(uint8_t left, uint8_t right, uint8_t row, uint8_t attribute, uint8_t style);
