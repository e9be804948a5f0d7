#pragma once

// Asks whether to leave the program; its Exit button sets QuitRequested.
void ExitPrompt();
