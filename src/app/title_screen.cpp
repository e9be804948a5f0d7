#include "app/title_screen.h"

// Drawn here once its screen exists.
void TitleScreen() {}
