#include "app/splash_screen.h"

// Drawn here once its screen exists.
void SplashScreen() {}
