#pragma once

// The splash window with the product, the bulletin board and the tune, then the fade.
void SplashScreen();
