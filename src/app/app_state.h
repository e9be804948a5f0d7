#pragma once
// The two flags the screens use to talk to each other.

extern bool MusicOn;        // the splash screen plays its tune
extern bool QuitRequested;  // the user confirmed leaving
