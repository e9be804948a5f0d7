#pragma once
#include <cstdint>

// The splash window with the product, the bulletin board and the tune, then the fade.
void SplashScreen();

// The same with another song record in place of the built-in tune.
void SplashScreen(const uint8_t* song);
