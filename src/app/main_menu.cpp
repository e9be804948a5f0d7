#include "app/main_menu.h"

// Drawn here once its screen exists.
void MainMenu() {}
