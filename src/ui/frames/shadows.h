#pragma once
// Drop shadows beside boxes on MainScreen, and the area a box and its shadow cover.
#include <cstdint>

enum ShadowPosition : uint8_t {
  kShadowUpLeft = 0,
  kShadowUpRight = 1,
  kShadowDownLeft = 2,
  kShadowDownRight = 3,
};

struct TShadowSettings {
  uint8_t position = kShadowDownRight;
  uint8_t attribute = 7;
  char character = ' ';  // a space keeps the characters under the shadow and changes only attributes
  uint8_t width = 2;     // columns beside the box
  uint8_t depth = 1;     // rows above or below the box

  void Init();  // the defaults above; once at start-up
};

extern TShadowSettings ShadowSettings;

// Absolute cells, 1-based and inclusive.
struct CellRect {
  uint8_t left = 1, top = 1, right = 1, bottom = 1;
};

// Width and depth stay as they are.
void SetShadow(uint8_t position, uint8_t attribute, char character);

// The rectangle a box and its shadow cover together, clipped to MainScreen.
void ShadowArea(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom, CellRect& area);

// Shades the box's shadow on MainScreen, through its writing area like every fill: callers
// suspend the area first.
void DrawShadow(uint8_t left, uint8_t top, uint8_t right, uint8_t bottom);
