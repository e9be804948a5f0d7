/*
 * Holds the screens' shared flags; TitleScreen sets both at run time.
 */
#include "app/app_state.h"

bool MusicOn = false;
bool QuitRequested = false;
