#include "app/environment_screen.h"

// Drawn here once its screen exists.
void EnvironmentScreen() {}
